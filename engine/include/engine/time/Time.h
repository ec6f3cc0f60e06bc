#pragma once
// The frame clock: scaled game time and unscaled real time, advanced once per frame by the loop.

#include <cstdint>

#include "engine/app/Context.h"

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

/// The current context's frame clock. Game time follows the global time scale (0 stands it still); real
/// time always advances by the frame's unscaled length.
class Time {
public:
    /// Scaled length of the current frame in seconds.
    static float DeltaTime() { return S().deltaTime; }
    /// Unscaled length of the current frame in seconds.
    static float UnscaledDeltaTime() { return S().unscaledDeltaTime; }
    /// Scaled seconds since start (stands still at time scale 0).
    static double GameTime() { return S().gameTime; }
    /// Unscaled seconds since start.
    static double RealTime() { return S().realTime; }
    /// Frames advanced since start.
    static std::int64_t FrameCount() { return S().frameCount; }

    /// Global time scale, 1 by default; negative values are treated as 0.
    static float TimeScale() { return S().timeScale; }
    static void SetTimeScale(float scale) { S().timeScale = scale < 0.0f ? 0.0f : scale; }

    /// Called by the frame loop at the start of a frame with the frame's real length.
    static void Advance(float unscaledSeconds) {
        if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
        S().unscaledDeltaTime = unscaledSeconds;
        S().deltaTime = unscaledSeconds * S().timeScale;
        S().realTime += unscaledSeconds;
        S().gameTime += S().deltaTime;
        ++S().frameCount;
    }

    /// Puts the current context's clock back to the start values (time scale 1, all clocks at 0).
    static void Reset() { S() = detail::TimeState{}; }

private:
    static detail::TimeState& S() { return Context::Current().Clock(); }
};

}  // namespace engine
