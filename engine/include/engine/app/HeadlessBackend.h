#pragma once
// A backend without a window: the frame loop runs the same, nothing is drawn.

#include <cstdint>

#include "engine/app/IBackend.h"

namespace engine {

/// Runs frames without a display, for tests, the autoplayer and servers. It reads no events;
/// tests feed `Input` directly.
class HeadlessBackend final : public IBackend {
public:
    bool PollEvents() override { return !m_quitRequested; }
    void BeginFrame() override {}
    void EndFrame(const FrameInfo&) override {}
    void Present() override { ++m_presentedFrames; }
    std::string_view Name() const override { return "headless"; }
    bool DrawsInterface() const override { return false; }

    /// Makes the next `PollEvents` answer false, as a closed window would.
    void RequestQuit() { m_quitRequested = true; }
    std::int64_t PresentedFrames() const { return m_presentedFrames; }

private:
    bool m_quitRequested = false;
    std::int64_t m_presentedFrames = 0;
};

}  // namespace engine
