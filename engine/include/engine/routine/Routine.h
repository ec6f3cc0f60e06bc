#pragma once
// The coroutine type of frame routines: bodies that wait across frames, run by the scheduler.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Waits.h"

namespace engine {

class RoutineScheduler;

namespace detail {
enum class RoutineWaitKind : std::uint8_t { None, NextFrame, GameTime, RealTime, Until };

/// What a suspended routine waits for; kept in its promise, read by the scheduler.
struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    // The frame it suspended in: every wait lasts at least until the next frame's turn.
    std::int64_t frame = 0;
    double until = 0.0;
    std::function<bool()>* predicate = nullptr;
};
}  // namespace detail

/// A frame routine: a coroutine returning `Routine`, started with `RoutineScheduler::Start` (or a
/// component's `StartRoutine`). Inside it, `co_await` one of the waits of Waits.h, or another
/// `Routine` to run it to its end as a nested step (its exception comes out of that `co_await`).
/// Nothing else can be awaited, so a routine only ever resumes in the scheduler's `Tick`.
///
/// A `Routine` owns its coroutine until the scheduler takes it: destroying or assigning over a
/// `Routine` destroys the coroutine it held, and a moved-from `Routine` is empty.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// True when it holds a coroutine.
    bool Valid() const { return static_cast<bool>(m_handle); }

    struct promise_type {
        detail::RoutineWait wait;
        // The nested routine this one is awaiting, or none; the scheduler follows these links to
        // the innermost routine, whose wait decides when the chain resumes.
        Handle child{};
        // Who resumes when this routine ends, if it runs nested inside another.
        std::coroutine_handle<> parent{};
        std::exception_ptr exception;
        // A predicate's exception, thrown inside the routine when it resumes.
        std::exception_ptr injected;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept {
                    auto parent = self.promise().parent;
                    return parent ? parent : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Only the waits and nested routines may be awaited.
        auto await_transform(WaitForSeconds wait) {
            return TimedAwaiter{detail::RoutineWaitKind::GameTime, wait.seconds};
        }
        auto await_transform(WaitForRealSeconds wait) {
            return TimedAwaiter{detail::RoutineWaitKind::RealTime, wait.seconds};
        }
        auto await_transform(NextFrame) { return TimedAwaiter{detail::RoutineWaitKind::NextFrame, 0.0f}; }
        auto await_transform(WaitUntil wait) { return UntilAwaiter{std::move(wait.predicate)}; }
        struct NestedAwaiter;
        NestedAwaiter await_transform(Routine&& routine);
    };

private:
    friend class RoutineScheduler;

    struct TimedAwaiter {
        detail::RoutineWaitKind kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle self) const noexcept;
        void await_resume() const noexcept {}
    };

    struct UntilAwaiter {
        std::function<bool()> predicate;
        bool await_ready() { return !predicate || predicate(); }
        void await_suspend(Handle self) noexcept;
        void await_resume() const;
        Handle self{};
    };

    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle Release() { return std::exchange(m_handle, {}); }
    void Destroy() {
        if (m_handle) std::exchange(m_handle, {}).destroy();
    }

    Handle m_handle{};
};

struct Routine::promise_type::NestedAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return !routine.Valid() || routine.m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        routine.m_handle.promise().parent = parent;
        parent.promise().child = routine.m_handle;
        return routine.m_handle;  // runs the nested routine at once, up to its first wait
    }
    void await_resume() {
        if (!routine.Valid()) return;
        if (auto parent = routine.m_handle.promise().parent) {
            Handle::from_address(parent.address()).promise().child = {};
        }
        if (auto error = routine.m_handle.promise().exception) std::rethrow_exception(error);
    }
};

inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& routine) {
    return NestedAwaiter{std::move(routine)};
}

}  // namespace engine
