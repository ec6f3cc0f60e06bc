#pragma once
// Frames a coroutine of the bot waits for, run by whoever drives it: a loop, or a browser page's
// animation frame (where one long loop would freeze the page).

#include <coroutine>
#include <utility>

#include "engine/app/Application.h"

namespace game {

/// The one frame a bot's coroutine waits for. `co_await steps.NextFrame(app)` suspends the whole
/// chain of awaiting tasks; `Step` runs that application's frame and resumes the chain, which
/// goes on to its next wait or its end.
class FrameSteps {
public:
    struct FrameWait {
        FrameSteps& steps;
        engine::Application& app;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept {
            steps.m_waiting = waiting;
            steps.m_app = &app;
        }
        void await_resume() const noexcept {}
    };

    FrameWait NextFrame(engine::Application& app) { return {*this, app}; }

    /// Runs the frame asked for and resumes its waiter; false when nothing waits.
    bool Step() {
        if (!m_waiting) return false;
        std::coroutine_handle<> waiting = std::exchange(m_waiting, {});
        m_app->RunFrame();
        waiting.resume();
        return true;
    }

    bool Waiting() const { return static_cast<bool>(m_waiting); }

private:
    std::coroutine_handle<> m_waiting{};
    engine::Application* m_app = nullptr;
};

}  // namespace game
