#pragma once
// The main thread's inbox: work posted from any thread, run once per frame by the frame loop.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

/// Everything of the game runs on the main thread; other threads hand work to it only through
/// `Post`. `Drain` runs, in posting order, what was posted before it began (work posted while it
/// runs waits for the next frame), then resumes tasks whose `Delay` has passed.
///
/// Errors are passed on: an exception thrown by posted work is logged (engine log, error level),
/// the rest of the batch still runs, and the first exception is rethrown at the end of `Drain`.
class MainThread {
public:
    /// Queues work for the main thread. Safe from any thread.
    static void Post(std::function<void()> work);

    /// Runs the queued work and due delays; answers how many items ran. Main thread only.
    static std::size_t Drain();

    /// True on the thread that runs the frame loop: by default the thread that started the
    /// program, or the one that last called `BindToCurrentThread`.
    static bool IsCurrent();
    static void BindToCurrentThread();

    /// Work queued and not yet run, and delays not yet due.
    static std::size_t PendingCount();

    /// Drops queued work and pending delays without running them. For tests and a fresh run.
    static void Reset();

    /// Used by `Delay`: resumes the coroutine in the first `Drain` of a later frame at which real
    /// time has reached `dueRealTime`. Answers an id for `CancelResume`.
    static std::uint64_t ResumeAt(double dueRealTime, std::coroutine_handle<> coroutine);
    static void CancelResume(std::uint64_t id);
};

}  // namespace engine
