#pragma once
// The frame loop: one place that runs the engine's systems in their fixed order.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app/Context.h"
#include "engine/app/FramePhase.h"
#include "engine/app/IBackend.h"
#include "engine/util/Signal.h"

namespace engine {

struct ApplicationSettings {
    /// Every frame advances the clock by exactly this many seconds (`--fixed-dt`); otherwise by
    /// the measured time since the previous frame.
    std::optional<float> fixedDeltaTime;
    /// `Run` stops after this many frames (`--frames`).
    std::optional<std::int64_t> frameLimit;
    /// A measured frame longer than this (a stall, a debugger) counts as this long.
    float maxDeltaTime = 1.0f / 3.0f;
};

/// Owns the backend and the engine's context, and runs frames. Normally one exists; a test may
/// make another for a while, which is `Current()` until it goes. Its context is made fresh with
/// it and is the current context while it lives; it ends with the application.
class Application {
public:
    explicit Application(std::unique_ptr<IBackend> backend, ApplicationSettings settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application running now, or nullptr.
    static Application* Current();

    /// Runs one frame; the order of its phases is written down in the definition.
    void RunFrame();
    /// Runs frames until `Quit`, the backend's quit or the frame limit. Answers the exit status.
    int Run();
    /// Ends `Run` after the current frame.
    void Quit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    /// True once `Quit` was asked for or the frame limit is reached.
    bool Done() const;

    std::int64_t FramesRun() const { return m_framesRun; }
    IBackend& Backend() { return *m_backend; }
    engine::Context& GetContext() { return *m_context; }
    const ApplicationSettings& Settings() const { return m_settings; }
    /// From the next frame on, every frame advances the clock by `seconds` (nothing: measured).
    void SetFixedDeltaTime(std::optional<float> seconds) { m_settings.fixedDeltaTime = seconds; }

    /// Adds code that runs every frame at the end of a phase (tools, tests, systems without a
    /// slot of their own); Render hooks run between the backend's BeginFrame and EndFrame.
    ConnectionId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(FramePhase phase, ConnectionId id);

private:
    float NextDeltaTime();
    void EndPhase(FramePhase phase);

    std::unique_ptr<IBackend> m_backend;
    ApplicationSettings m_settings;
    Application* m_previous = nullptr;
    std::unique_ptr<engine::Context> m_context;
    std::optional<engine::Context::Scope> m_contextScope;
    std::array<Signal<>, FRAME_PHASE_COUNT> m_hooks;
    std::optional<std::chrono::steady_clock::time_point> m_lastFrameStart;
    std::int64_t m_framesRun = 0;
    bool m_quitRequested = false;
};

/// Runs `app`'s frames until it quits or its frame limit is reached, then calls `atEnd` and answers
/// the exit status. In a browser page the browser asks for the frames (one per animation frame): the
/// page keeps `app` until its frames end, and this answers 0 at once.
int RunFrames(std::unique_ptr<Application> app, std::function<void()> atEnd = {});

/// Calls `step` until it answers false, then `atEnd`, and answers `atEnd`'s status. In a browser
/// page one call of `step` runs per animation frame (a step should be about one frame's work),
/// this answers 0 at once, and the page learns the status when the steps end.
int RunSteps(std::function<bool()> step, std::function<int()> atEnd = {});

}  // namespace engine
