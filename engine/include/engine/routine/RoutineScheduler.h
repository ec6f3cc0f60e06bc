#pragma once
// Runs the frame routines: starts them, resumes those whose waits are due once per frame, stops them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

/// Names one started routine. Index 0 is never handed out, so a default handle is "none"; the
/// generation tells a handle of a routine that has ended from one of a later routine in the same
/// slot. A handle stays safe to use after its routine has ended: it then reads as not running.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNone() const { return index == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

/// The process-wide routine runner, used on the main thread only.
///
/// Timing: a routine runs synchronously inside `Start` up to its first wait. Every wait lasts at
/// least until the next frame's `Tick`: `WaitForSeconds{t}` ends in the first `Tick` whose game
/// time is at least t past the moment it began (real time for `WaitForRealSeconds`), with a
/// tolerance of 10 microseconds so that rounding of frame times never costs a frame. Routines are
/// resumed in the order they were started; one started during a `Tick` is first resumed in the
/// next.
///
/// Errors are passed on, never swallowed: an exception that leaves a routine ends it; from `Start`
/// it is rethrown at once, from `Tick` it is logged (engine log, error level) and, once every due
/// routine of the frame has run, the first one is rethrown.
///
/// Stopping: `Stop` destroys a suspended routine at once (its locals and any nested routine it is
/// awaiting are destroyed). A routine stopped while it is running (it stopped itself, or its
/// owner) goes on until its next wait and is destroyed there.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Takes over the routine and runs it up to its first wait. `owner` groups routines for
    /// `StopAll` (a component passes itself). An empty routine gives a handle that is not running.
    RoutineHandle Start(const void* owner, Routine routine);
    /// Stops the routine; an ended routine or a stale handle does nothing.
    void Stop(RoutineHandle handle);
    /// Stops every routine started with this owner.
    void StopAll(const void* owner);
    /// True from `Start` until the routine ends or is stopped.
    bool IsRunning(RoutineHandle handle) const;
    /// Number of routines running.
    std::size_t RunningCount() const { return m_running; }

    /// Resumes every routine whose wait is due. Called once per frame by the frame loop.
    void Tick();

    /// Destroys every routine without running it further. For tests and a fresh run.
    void Reset();

private:
    struct Slot {
        Routine::Handle root{};
        const void* owner = nullptr;
        std::uint32_t generation = 0;
        bool inUse = false;
        bool resuming = false;
        bool stopRequested = false;
    };

    Slot* Find(RoutineHandle handle);
    const Slot* Find(RoutineHandle handle) const;
    RoutineHandle Allocate(const void* owner, Routine::Handle root);
    void Free(std::uint32_t slotIndex);
    static bool IsDue(Routine::promise_type& leaf, std::int64_t frame);
    void Compact();

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    // Routines in start order; entries of ended routines are dropped after each Tick.
    std::vector<RoutineHandle> m_order;
    std::size_t m_running = 0;
    bool m_ticking = false;
};

}  // namespace engine
