#pragma once
// A one-shot result that tasks await; set once on the main thread, with a value or an error.

#include <algorithm>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// A one-shot completion: tasks `co_await` it and go on when it is set. The first `TrySet…`
/// wins; later ones answer false. Waiting tasks are resumed at once, inside the call that set
/// it, in the order they began waiting; a task awaiting an already set completion goes on
/// without suspending.
///
/// Main thread only. A thread that learns the result posts the `TrySet…` call through
/// `MainThread::Post`. Copies share the same state. A task still waiting when the last copy is
/// gone simply keeps waiting until it is destroyed.
template <typename T = void>
class Completion {
public:
    struct Awaiter;

private:
    struct State {
        using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
        std::optional<Stored> value;
        std::exception_ptr error;
        bool completed = false;
        std::vector<Awaiter*> waiters;
    };

public:
    Completion() : m_state(std::make_shared<State>()) {}

    bool IsCompleted() const { return m_state->completed; }
    bool HasFailed() const { return m_state->error != nullptr; }

    template <typename U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (m_state->completed) return false;
        m_state->value.emplace(std::move(value));
        return Finish();
    }
    template <typename U = T>
    requires std::is_void_v<U>
    bool TrySetResult() {
        if (m_state->completed) return false;
        m_state->value.emplace(true);
        return Finish();
    }
    bool TrySetException(std::exception_ptr error) {
        if (m_state->completed) return false;
        m_state->error = std::move(error);
        return Finish();
    }

    Awaiter operator co_await() const noexcept { return Awaiter{m_state}; }

    struct Awaiter {
        std::shared_ptr<State> state;
        std::coroutine_handle<> coroutine{};
        bool linked = false;

        Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            if (linked) std::erase(state->waiters, this);
        }

        bool await_ready() const noexcept { return state->completed; }
        void await_suspend(std::coroutine_handle<> awaiting) {
            coroutine = awaiting;
            state->waiters.push_back(this);
            linked = true;
        }
        decltype(auto) await_resume() const {
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return T(*state->value);
        }
    };

private:
    bool Finish() {
        m_state->completed = true;
        // Keep the state alive while resuming: a resumed task may drop the last copy.
        auto state = m_state;
        // One at a time from the live list: a resumed task may destroy another waiting task,
        // whose awaiter then takes itself out of the list.
        while (!state->waiters.empty()) {
            Awaiter* next = state->waiters.front();
            state->waiters.erase(state->waiters.begin());
            next->linked = false;  // before resuming: the awaiter may be gone once the task goes on
            next->coroutine.resume();
        }
        return true;
    }

    std::shared_ptr<State> m_state;
};

}  // namespace engine
