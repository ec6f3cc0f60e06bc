/*
 * Wraps another backend so that the game runs against a phone's profile. Each call goes to the
 * inner backend around the profile's own work: attaching and polling run the inner one first and
 * apply the profile after it, while ending a frame queues the cutouts before the inner one submits
 * its draws. Turning swaps the current profile for the one it names as its rotated form.
 */
#include "engine/app/DeviceBackend.h"

#include <utility>

#include <SDL.h>

#include "engine/app/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

DeviceBackend::DeviceBackend(std::unique_ptr<IBackend> inner, DeviceProfile current,
                             std::vector<DeviceProfile> profiles)
    : m_inner(std::move(inner)), m_profile(std::move(current)), m_profiles(std::move(profiles)) {
    // Not owned, and null when the inner backend is no SdlBackend; picture size, window resizing
    // and cutouts all depend on it.
    m_window = dynamic_cast<SdlBackend*>(m_inner.get());
}

void DeviceBackend::Attach() {
    m_inner->Attach();
    ApplyDeviceProfile(m_profile, PictureSize());
}

Vec2Int DeviceBackend::PictureSize() const {
    // Without a picture there is nothing to scale to: the game sees the phone's own pixels.
    if (m_window == nullptr) return m_profile.screenSize;
    return m_window->Renderer().OutputSize();
}

bool DeviceBackend::PollEvents() {
    const bool running = m_inner->PollEvents();
    // The key state still holds the frame before: a press is seen exactly once, one frame late.
    if (Input::KeyDown(ROTATE_KEY)) Rotate();
    // Repeated each frame because a resize handled by the inner poll sets the platform's screen
    // size to the window's.
    ApplyDeviceProfile(m_profile, PictureSize());
    return running;
}

bool DeviceBackend::Rotate() {
    if (m_profile.rotated.empty()) return false;
    for (const DeviceProfile& profile : m_profiles) {
        if (profile.name != m_profile.rotated) continue;
        // This also replaces the `rotated` name the loop compares with, so the loop must not go on
        // after it.
        m_profile = profile;
        if (m_window != nullptr) {
            if (SDL_Window* window = m_window->Renderer().NativeWindow()) {
                const Vec2Int size = m_profile.WindowSize(false);
                SDL_SetWindowSize(window, size.x, size.y);
            }
        }
        log::Info("device: turned to {}", m_profile.name);
        ApplyDeviceProfile(m_profile, PictureSize());
        return true;
    }
    return false;
}

void DeviceBackend::EndFrame(const FrameInfo& frame) {
    if (m_window != nullptr && !m_profile.cutouts.empty()) {
        const Vec2Int picture = PictureSize();
        const float sx = static_cast<float>(picture.x) / static_cast<float>(m_profile.screenSize.x);
        const float sy = static_cast<float>(picture.y) / static_cast<float>(m_profile.screenSize.y);
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        for (const DeviceCutout& cutout : m_profile.cutouts) {
            RoundedRectMesh shape;
            // Cutouts are measured from the bottom-left; the picture from the top-left.
            shape.size = {cutout.rect.width * sx, cutout.rect.height * sy};
            // With a 1000x2000 screen on a 500x1000 picture both scales are 0.5: a 200x60 cutout
            // at (400, 1900) becomes 100x30, centred at x = 500 * 0.5 = 250 and y = 1000 - 1930 *
            // 0.5 = 35, near the top.
            shape.center = {(cutout.rect.x + cutout.rect.width * 0.5f) * sx,
                            static_cast<float>(picture.y) - (cutout.rect.y + cutout.rect.height * 0.5f) * sy};
            // The smaller scale keeps a radius that fitted the cutout within half of either scaled
            // side.
            shape.radius = cutout.radius * std::min(sx, sy);
            shape.fillTop = shape.fillBottom = cutout.color;
            vertices.clear();
            indices.clear();
            AppendRoundedRect(shape, vertices, indices);
            m_window->Draws().AddMesh(vertices, indices);
        }
    }
    m_inner->EndFrame(frame);
}

std::unique_ptr<IBackend> WithDeviceProfile(std::unique_ptr<IBackend> backend, const DeviceProfile& profile) {
    // The list was read once already to find `profile`; should it fail now, the phone just
    // cannot turn.
    auto profiles = LoadDeviceProfiles();
    log::Info("device: pretending to be {} ({}x{} pixels{})", profile.name, profile.screenSize.x, profile.screenSize.y,
              profile.rotated.empty() ? "" : "; F9 turns it");
    return std::make_unique<DeviceBackend>(std::move(backend), profile,
                                           profiles ? std::move(profiles).Value() : std::vector<DeviceProfile>{});
}

std::unique_ptr<IBackend> WithDeviceProfile(std::unique_ptr<IBackend> backend, std::string_view name) {
    // No name means no wrapping, and a null backend passes through. A null answer can thus also
    // mean a profile that failed to load, in which case the backend passed in is destroyed.
    if (name.empty() || backend == nullptr) return backend;
    const auto profile = LoadDeviceProfile(name);
    if (!profile) {
        log::Error("cannot start: {}", profile.Error());
        return nullptr;
    }
    return WithDeviceProfile(std::move(backend), *profile);
}

Vec2Int DeviceWindowSize(std::string_view name, bool offscreen, Vec2Int fallback) {
    if (name.empty()) return fallback;
    const auto profile = LoadDeviceProfile(name);
    // A profile that fails to load gives the fallback without a log line.
    return profile ? profile->WindowSize(offscreen) : fallback;
}

}  // namespace engine
