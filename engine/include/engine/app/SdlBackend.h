#pragma once
// The window backend: an SDL2 window (or an off-screen target) that shows the scenes and feeds input.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/IBackend.h"
#include "engine/math/Vec.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

class RenderQueue;

/// One presented frame, as measured by the backend.
struct FrameRecord {
    /// From the start of the frame's event poll to the moment the picture was ready to be shown:
    /// the work of the frame, without the wait for the display.
    float workMs = 0.0f;
    /// Spent showing the picture: where a renderer that draws lazily (a software GL) does its
    /// drawing, and where vsync waits for the display.
    float presentMs = 0.0f;
    /// From the previous frame's presentation to this one's: the frame rate the player sees.
    float intervalMs = 0.0f;
    int drawCalls = 0;
    int textureSwitches = 0;
};

/// What a run of the backend did, kept after the backend is gone (the backend fills it).
struct SdlBackendReport {
    std::string rendererName;
    Vec2Int outputSize;
    float refreshRate = 0.0f;
    std::vector<FrameRecord> frames;
    /// When the first frame had been shown (steady clock), and the same moment on the wall clock
    /// in nanoseconds since the epoch, so that a launcher can subtract its own start time.
    std::optional<std::chrono::steady_clock::time_point> firstFrameShown;
    std::int64_t firstFrameWallClockNs = 0;
    bool screenshotWritten = false;
    std::string screenshotError;
    /// What the picture caches held when the backend went.
    std::size_t emojiPictures = 0;
    std::size_t emojiPages = 0;
    std::size_t textEntries = 0;
    std::size_t textBytes = 0;
    std::size_t textAtlasPages = 0;
};

struct SdlBackendSettings {
    RendererSettings renderer;
    /// Written as a PNG at the end of the last frame of the run: the frame the frame limit ends
    /// on, or the one in which a quit was asked for; a run without a frame limit that ends
    /// otherwise (a script, a bot) gets the picture of its last frame when the backend goes.
    /// Empty: no screenshot.
    std::filesystem::path screenshot;
    /// Waits out the rest of the display's refresh period when the presentation did not, so that a
    /// window whose vsync is not honoured (a virtual display) does not spin. Off-screen runs never wait.
    bool paceFrames = true;
    /// Whether the mouse and touches drive the pointer. Off when something else plays (a script,
    /// a bot), so that a hand on the mouse, or the pointer a virtual display starts with, cannot
    /// step into its moves; keys and window events still arrive.
    bool readPointer = true;
    /// Filled as the backend runs; may be null.
    std::shared_ptr<SdlBackendReport> report;
};

/// Opens the window through `SdlRenderer` and runs a frame as: events into `Input` and `Platform`
/// (pointer from the mouse or the first touch, in output pixels; keys; size changes; focus loss
/// and minimising reported as `ApplicationEvents` pauses; the close button as a quit), then the
/// picture: the camera's background, the scenes' renderers through the main camera, the
/// interface's draw list in canvas order over them, whatever the frame's render hooks queue on
/// `Draws()`, submitted in texture batches, shown with vsync. While it lives, the interface
/// measures text with its fonts.
///
/// It assumes nothing of who plays: a bot driving `Input` sees the same frames as a person.
class SdlBackend final : public IBackend {
public:
    /// A window (or, with `settings.renderer.offscreen`, a memory target). Null with `error`
    /// filled when none can be opened, for example without a display.
    static std::unique_ptr<SdlBackend> Create(SdlBackendSettings settings, std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Attach() override;
    bool PollEvents() override;
    void BeginFrame() override;
    void EndFrame(const FrameInfo& frame) override;
    void Present() override;
    std::string_view Name() const override;

    SdlRenderer& Renderer() { return *m_renderer; }
    /// The frame's queue of draws; render hooks add to it, over the world.
    RenderQueue& Draws();

    /// Writes a PNG of the frame being drawn when it ends (the outcome lands in the report).
    void RequestScreenshot(std::filesystem::path path);

    const SdlBackendReport& Report() const { return *m_report; }

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
    SdlRenderer* m_renderer = nullptr;
    std::shared_ptr<SdlBackendReport> m_report;
};

}  // namespace engine
