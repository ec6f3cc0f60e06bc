#include "engine/async/MainThread.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr double TIME_TOLERANCE = 1e-5;

struct Timer {
    std::uint64_t id;
    double due;
    std::int64_t frame;  // the frame it was set in: a delay always lasts into a later frame
    std::coroutine_handle<> coroutine;
};

struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::vector<Timer> timers;
    std::uint64_t nextTimerId = 1;
    std::thread::id mainThread = std::this_thread::get_id();
    bool draining = false;
};

State& GetState() {
    static State state;
    return state;
}

// Binds the main thread during static initialisation, before any other thread can exist.
const bool s_bound = (GetState(), true);

void LogFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log::Error("work posted to the main thread failed: {}", e.what());
    } catch (...) {
        log::Error("work posted to the main thread failed");
    }
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.queue.push_back(std::move(work));
}

std::size_t MainThread::Drain() {
    (void)s_bound;
    State& state = GetState();
    std::vector<std::function<void()>> batch;
    std::vector<std::uint64_t> due;
    {
        std::lock_guard lock(state.mutex);
        if (state.draining) {
            log::Warn("MainThread::Drain called from inside posted work; ignored");
            return 0;
        }
        state.draining = true;
        batch.swap(state.queue);
        const double now = Time::RealTime();
        const std::int64_t frame = Time::FrameCount();
        for (const Timer& timer : state.timers) {
            if (timer.frame != frame && now + TIME_TOLERANCE >= timer.due) due.push_back(timer.id);
        }
    }

    std::exception_ptr first;
    for (auto& work : batch) {
        try {
            work();
        } catch (...) {
            auto error = std::current_exception();
            LogFailure(error);
            if (!first) first = error;
        }
    }
    // One at a time, looked up again each time: work run before may have destroyed a waiting
    // task, whose delay then cancelled itself. Timer ids grow, so this is the order they were set.
    std::size_t resumed = 0;
    for (std::uint64_t id : due) {
        std::coroutine_handle<> coroutine;
        {
            std::lock_guard lock(state.mutex);
            auto it =
                std::find_if(state.timers.begin(), state.timers.end(), [id](const Timer& t) { return t.id == id; });
            if (it == state.timers.end()) continue;
            coroutine = it->coroutine;
            state.timers.erase(it);
        }
        // A task's own failures are kept in its promise, so resuming one does not throw.
        coroutine.resume();
        ++resumed;
    }

    {
        std::lock_guard lock(state.mutex);
        state.draining = false;
    }
    if (first) std::rethrow_exception(first);
    return batch.size() + resumed;
}

bool MainThread::IsCurrent() { return std::this_thread::get_id() == GetState().mainThread; }

void MainThread::BindToCurrentThread() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.mainThread = std::this_thread::get_id();
}

std::size_t MainThread::PendingCount() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.queue.size() + state.timers.size();
}

void MainThread::Reset() {
    State& state = GetState();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.queue);
        state.timers.clear();
    }
    // Destroyed outside the lock: a dropped function's captures may post again when destroyed.
    dropped.clear();
}

std::uint64_t MainThread::ResumeAt(double dueRealTime, std::coroutine_handle<> coroutine) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    const std::uint64_t id = state.nextTimerId++;
    state.timers.push_back({id, dueRealTime, Time::FrameCount(), coroutine});
    return id;
}

void MainThread::CancelResume(std::uint64_t id) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.timers, [id](const Timer& timer) { return timer.id == id; });
}

}  // namespace engine
