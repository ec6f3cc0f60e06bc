#pragma once
// The frame clock: scaled game time and unscaled real time, advanced once per frame by the loop.

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
};
}  // namespace detail

/// Process-wide frame clock. Game time follows the global time scale (0 stands it still); real
/// time always advances by the frame's unscaled length.
class Time {
public:
    /// Scaled length of the current frame in seconds.
    static float DeltaTime() { return s_state.deltaTime; }
    /// Unscaled length of the current frame in seconds.
    static float UnscaledDeltaTime() { return s_state.unscaledDeltaTime; }
    /// Scaled seconds since start (stands still at time scale 0).
    static double GameTime() { return s_state.gameTime; }
    /// Unscaled seconds since start.
    static double RealTime() { return s_state.realTime; }
    /// Frames advanced since start.
    static std::int64_t FrameCount() { return s_state.frameCount; }

    /// Global time scale, 1 by default; negative values are treated as 0.
    static float TimeScale() { return s_state.timeScale; }
    static void SetTimeScale(float scale) { s_state.timeScale = scale < 0.0f ? 0.0f : scale; }

    /// Called by the frame loop at the start of a frame with the frame's real length.
    static void Advance(float unscaledSeconds) {
        if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
        s_state.unscaledDeltaTime = unscaledSeconds;
        s_state.deltaTime = unscaledSeconds * s_state.timeScale;
        s_state.realTime += unscaledSeconds;
        s_state.gameTime += s_state.deltaTime;
        ++s_state.frameCount;
    }

    /// Back to the start values (time scale 1, all clocks at 0). For tests and a fresh run.
    static void Reset() { s_state = detail::TimeState{}; }

private:
    static inline detail::TimeState s_state{};
};

}  // namespace engine
