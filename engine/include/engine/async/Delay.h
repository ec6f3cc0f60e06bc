#pragma once
// A pause of real seconds inside a Task, resumed by MainThread::Drain.

#include <coroutine>
#include <cstdint>

#include "engine/async/MainThread.h"
#include "engine/time/Time.h"

namespace engine {

/// `co_await Delay{s}` in a `Task`: goes on in the first `MainThread::Drain` of a later frame at
/// which `s` seconds of real time (`Time::RealTime`) have passed; asynchronous steps wait on real
/// time, since game time may stand still. A task destroyed while it waits withdraws its delay.
struct Delay {
    double seconds = 0.0;

    struct Awaiter {
        double seconds;
        std::uint64_t id = 0;

        Awaiter(double s) : seconds(s) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            if (id != 0) MainThread::CancelResume(id);
        }
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> coroutine) {
            id = MainThread::ResumeAt(Time::RealTime() + seconds, coroutine);
        }
        void await_resume() noexcept { id = 0; }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{seconds}; }
};

}  // namespace engine
