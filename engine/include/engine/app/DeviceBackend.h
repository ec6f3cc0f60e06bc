#pragma once
// A backend that makes the game believe it runs on a phone (--device NAME).

#include <memory>
#include <string_view>

#include "engine/app/IBackend.h"
#include "engine/input/Key.h"
#include "engine/platform/DeviceProfile.h"

namespace engine {

class SdlBackend;

/// Wraps the window or headless backend. Once attached and before every frame it makes `Platform` report the
/// phone (`ApplyDeviceProfile`) for the picture actually drawn: the window's output or, without
/// one, the phone's own screen. In a window it draws the phone's cutouts (notch, camera hole,
/// gesture bar) over the picture, so that what they cover shows on screen and in screenshots.
///
/// ROTATE_KEY (or `Rotate`) turns the phone to its rotated profile: the window takes the new
/// proportions, and the interface sees the new screen size, orientation and safe area on the
/// next frame.
class DeviceBackend final : public IBackend {
public:
    static constexpr Key ROTATE_KEY = Key::F9;

    /// `profiles` are the known profiles, for rotations; `current` is one of them.
    DeviceBackend(std::unique_ptr<IBackend> inner, DeviceProfile current, std::vector<DeviceProfile> profiles = {});

    void Attach() override;
    bool PollEvents() override;
    void BeginFrame() override { m_inner->BeginFrame(); }
    void EndFrame(const FrameInfo& frame) override;
    void Present() override { m_inner->Present(); }
    std::string_view Name() const override { return m_inner->Name(); }
    bool DrawsInterface() const override { return m_inner->DrawsInterface(); }

    const DeviceProfile& Profile() const { return m_profile; }
    /// Turns to the rotated profile; false when the profile has none.
    bool Rotate();
    IBackend& Inner() { return *m_inner; }

private:
    Vec2Int PictureSize() const;

    std::unique_ptr<IBackend> m_inner;
    SdlBackend* m_window = nullptr;
    DeviceProfile m_profile;
    std::vector<DeviceProfile> m_profiles;
};

/// For the command line: `backend` wrapped for `profile`, with the other profiles of the
/// packaged list to turn to.
std::unique_ptr<IBackend> WithDeviceProfile(std::unique_ptr<IBackend> backend, const DeviceProfile& profile);

/// For --device NAME: `backend` wrapped for the profile called `name`, or `backend` itself when
/// `name` is empty. An unknown name or a broken profile list is logged as the reason the game
/// cannot start, and answers null.
std::unique_ptr<IBackend> WithDeviceProfile(std::unique_ptr<IBackend> backend, std::string_view name);

/// For --device NAME: the size to open the window (or the off-screen picture) at for that
/// phone; `fallback` when `name` is empty or unknown.
Vec2Int DeviceWindowSize(std::string_view name, bool offscreen, Vec2Int fallback);

}  // namespace engine
