#pragma once
// Asynchronous steps as coroutines: a Task<T> runs on the main thread and can await other tasks.

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

template <typename T>
class Task;

namespace detail {
/// Posts the failure of a spawned task to the main thread, so that it comes out of (and is logged by)
/// the next `MainThread::Drain` instead of being lost.
void ReportSpawnedTaskFailure(std::exception_ptr error);

struct TaskPromiseBase {
    std::coroutine_handle<> continuation{};
    std::exception_ptr exception;
    bool started = false;
    bool spawned = false;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            TaskPromiseBase& promise = self.promise();
            if (promise.continuation) return promise.continuation;
            if (promise.spawned) {
                auto error = promise.exception;
                self.destroy();
                if (error) ReportSpawnedTaskFailure(error);
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <typename U = T>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object();
    void return_void() noexcept {}
};
}  // namespace detail

/// An asynchronous step: a coroutine returning `Task<T>` that may `co_await` other tasks, a
/// `Completion`, or a `Delay`. It starts lazily: when awaited, when `Start` is called, or when
/// handed to `Spawn`. Our awaitables resume it only on the main thread (a completion set there,
/// `MainThread::Drain`), so a task never runs elsewhere unless its own code hops threads.
///
/// A `Task` owns its coroutine: destroying it destroys a task that has not finished (its locals,
/// and the task it awaits, are destroyed; a pending `Delay` or `Completion` wait is withdrawn).
/// An exception that leaves the body is kept and rethrown to whoever awaits the task or asks for
/// its `Result`.
template <typename T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool IsStarted() const { return m_handle && m_handle.promise().started; }
    bool IsDone() const { return m_handle && m_handle.done(); }
    bool HasFailed() const { return IsDone() && m_handle.promise().exception != nullptr; }

    /// Runs the task up to its first wait, if it has not started yet.
    void Start() {
        if (m_handle && !m_handle.promise().started) {
            m_handle.promise().started = true;
            m_handle.resume();
        }
    }

    /// The result of a finished task; rethrows its exception. Throws std::logic_error before it
    /// has finished.
    std::add_lvalue_reference_t<T> Result() {
        if (!IsDone()) throw std::logic_error("Task::Result called before the task finished");
        auto& promise = m_handle.promise();
        if (promise.exception) std::rethrow_exception(promise.exception);
        if constexpr (!std::is_void_v<T>) return *promise.value;
    }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
            auto& promise = handle.promise();
            promise.continuation = awaiting;
            if (!promise.started) {
                promise.started = true;
                return handle;
            }
            return std::noop_coroutine();
        }
        decltype(auto) await_resume() {
            if (!handle) throw std::logic_error("awaiting an empty Task");
            return TakeResult(handle);
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{m_handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{m_handle}; }

private:
    friend struct detail::TaskPromise<T>;
    friend void Spawn(Task<void> task);

    explicit Task(Handle handle) : m_handle(handle) {}

    static decltype(auto) TakeResult(Handle handle) {
        auto& promise = handle.promise();
        if (promise.exception) std::rethrow_exception(promise.exception);
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return T(std::move(*promise.value));
        }
    }

    void Destroy() {
        if (m_handle) std::exchange(m_handle, {}).destroy();
    }

    Handle m_handle{};
};

/// Starts a task that nobody awaits and lets it own itself: it is destroyed when it ends. If it
/// fails, its exception is logged and rethrown from the next `MainThread::Drain`.
void Spawn(Task<void> task);

namespace detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace engine
