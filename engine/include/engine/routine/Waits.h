#pragma once
// What a frame routine can wait for: game seconds, real seconds, the next frame, a condition.

#include <functional>
#include <utility>

namespace engine {

/// Waits `seconds` of game time (`Time::GameTime`): stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.0f;
};

/// Waits `seconds` of real time (`Time::RealTime`), whatever the time scale.
struct WaitForRealSeconds {
    float seconds = 0.0f;
};

/// Waits until the routines' turn of the next frame.
struct NextFrame {};

/// Waits until `predicate` answers true. Checked once when awaited (true: the routine goes on
/// without suspending) and then once per frame. An exception thrown by the predicate is thrown
/// inside the routine, at the `co_await`.
struct WaitUntil {
    std::function<bool()> predicate;

    WaitUntil() = default;
    template <typename F>
    explicit WaitUntil(F&& f) : predicate(std::forward<F>(f)) {}
};

}  // namespace engine
