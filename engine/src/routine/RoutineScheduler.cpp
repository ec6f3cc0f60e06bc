/*
 * Runs coroutines that pause on waits and are resumed by Tick. Start runs a routine at once up to
 * its first wait; the awaiters record in the promise what it waits for, and Tick resumes the
 * innermost coroutine of a chain once IsDue agrees. Routines sit in reusable slots addressed by
 * index and generation, while m_order keeps the order in which they were started. Routine bodies
 * may start or stop routines themselves, so a slot is looked up again after a resume, and a
 * running routine is only flagged for stopping.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Frame times are floats summed into double clocks; a wait that ends within this margin of the
// clock counts as ended, so that 3 frames of 0.1 s do end a 0.3 s wait.
constexpr double TIME_TOLERANCE = 1e-5;

// The deepest child holds the wait that IsDue tests; the coroutines above it are waiting for it to
// finish.
Routine::Handle Innermost(Routine::Handle root) {
    auto leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

// Runs a coroutine to its next suspension. Promises catch what their bodies throw, so this
// cannot throw itself.
void ResumeChain(Routine::Handle leaf) { leaf.resume(); }
}  // namespace

void Routine::TimedAwaiter::await_suspend(Handle self) const noexcept {
    auto& wait = self.promise().wait;
    wait.kind = kind;
    // The frame is noted so that IsDue refuses to resume in the same frame in which the wait
    // began.
    wait.frame = Time::FrameCount();
    wait.predicate = nullptr;
    if (kind == detail::RoutineWaitKind::GameTime) {
        // At game time 2.0 a wait of 0.5 seconds gives an until of 2.5.
        wait.until = Time::GameTime() + seconds;
    } else if (kind == detail::RoutineWaitKind::RealTime) {
        wait.until = Time::RealTime() + seconds;
    }
}

void Routine::UntilAwaiter::await_suspend(Handle handle) noexcept {
    self = handle;
    auto& wait = handle.promise().wait;
    wait.kind = detail::RoutineWaitKind::Until;
    wait.frame = Time::FrameCount();
    // The predicate stays inside the awaiter, which lives as long as the co_await is suspended;
    // await_resume drops the pointer before that ends.
    wait.predicate = &predicate;
}

void Routine::UntilAwaiter::await_resume() const {
    if (!self) return;
    auto& promise = self.promise();
    promise.wait.predicate = nullptr;
    // Rethrown inside the coroutine body, so the routine can catch what its own predicate threw.
    if (auto error = std::exchange(promise.injected, nullptr)) std::rethrow_exception(error);
}

RoutineScheduler& RoutineScheduler::Instance() { return Context::Current().Routines(); }

RoutineScheduler::~RoutineScheduler() { Reset(); }

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) {
    // Handles count from 1, so index 0 is the empty handle. A handle also goes stale once its slot
    // is freed, since the generation no longer matches.
    if (handle.index == 0 || handle.index > m_slots.size()) return nullptr;
    Slot& slot = m_slots[handle.index - 1];
    return slot.inUse && slot.generation == handle.generation ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

RoutineHandle RoutineScheduler::Allocate(const void* owner, Routine::Handle root) {
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.root = root;
    slot.owner = owner;
    ++slot.generation;
    slot.inUse = true;
    slot.resuming = false;
    slot.stopRequested = false;
    ++m_running;
    // Bounds the stale handles that pile up when many short routines start between ticks: with 10
    // running, the order is cleaned at 36 entries. Not done during a tick, which walks m_order by
    // index.
    if (!m_ticking && m_order.size() >= 2 * m_running + 16) Compact();
    RoutineHandle handle{index + 1, slot.generation};
    m_order.push_back(handle);
    return handle;
}

void RoutineScheduler::Free(std::uint32_t slotIndex) {
    Slot& slot = m_slots[slotIndex];
    auto root = std::exchange(slot.root, {});
    slot.inUse = false;
    slot.owner = nullptr;
    ++slot.generation;
    --m_running;
    m_freeSlots.push_back(slotIndex);
    // Last, because destroying the frame runs destructors of its locals, which may start or stop
    // other routines and so touch m_slots.
    if (root) root.destroy();
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto root = routine.Release();
    const RoutineHandle handle = Allocate(owner, root);
    const std::uint32_t slotIndex = handle.index - 1;

    // Stop sees this flag and only sets stopRequested, because a coroutine must not be destroyed
    // while it executes.
    m_slots[slotIndex].resuming = true;
    ResumeChain(root);
    // Fetched after the resume because the body may have started routines and grown m_slots.
    Slot& slot = m_slots[slotIndex];
    slot.resuming = false;
    if (root.done()) {
        // Copied out first, since Free destroys the frame that holds the promise.
        auto error = root.promise().exception;
        Free(slotIndex);
        if (error) std::rethrow_exception(error);
    } else if (slot.stopRequested) {
        Free(slotIndex);
    }
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Slot* slot = Find(handle);
    if (slot == nullptr) return;
    if (slot->resuming) {
        slot->stopRequested = true;
        return;
    }
    Free(handle.index - 1);
}

void RoutineScheduler::StopAll(const void* owner) {
    // By index against the live size, since stopping destroys frames whose destructors may add
    // slots.
    for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots[i];
        if (slot.inUse && !slot.stopRequested && slot.owner == owner) Stop({i + 1, slot.generation});
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Slot* slot = Find(handle);
    return slot != nullptr && !slot->stopRequested;
}

bool RoutineScheduler::IsDue(Routine::promise_type& leaf, std::int64_t frame) {
    const auto& wait = leaf.wait;
    if (wait.frame == frame) return false;
    switch (wait.kind) {
        case detail::RoutineWaitKind::GameTime:
            return Time::GameTime() + TIME_TOLERANCE >= wait.until;
        case detail::RoutineWaitKind::RealTime:
            return Time::RealTime() + TIME_TOLERANCE >= wait.until;
        case detail::RoutineWaitKind::Until:
            try {
                return wait.predicate == nullptr || (*wait.predicate)();
            } catch (...) {
                // Counts as due so that await_resume can throw the error into the routine.
                leaf.injected = std::current_exception();
                return true;
            }
        case detail::RoutineWaitKind::NextFrame:
        case detail::RoutineWaitKind::None:
            return true;
    }
    return true;
}

void RoutineScheduler::Tick() {
    if (m_ticking) {
        log::Warn("RoutineScheduler::Tick called from inside a routine; ignored");
        return;
    }
    m_ticking = true;
    const std::int64_t frame = Time::FrameCount();
    std::exception_ptr first;
    // Routines started during this tick are appended beyond count; they have already run to their
    // first wait and are next looked at in the following tick.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const RoutineHandle handle = m_order[i];
        Slot* slot = Find(handle);
        if (slot == nullptr || slot->stopRequested) continue;
        auto leaf = Innermost(slot->root);
        if (!IsDue(leaf.promise(), frame)) continue;

        slot->resuming = true;
        ResumeChain(leaf);
        slot = &m_slots[handle.index - 1];  // the routine may have started others meanwhile
        slot->resuming = false;
        if (slot->root.done()) {
            if (auto error = slot->root.promise().exception) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    log::Error("routine of owner {} ended with an exception: {}", slot->owner, e.what());
                } catch (...) {
                    log::Error("routine of owner {} ended with an exception", slot->owner);
                }
                // Each failure is logged, but only the first is rethrown, after the other routines
                // have had their turn.
                if (!first) first = error;
            }
            Free(handle.index - 1);
        } else if (slot->stopRequested) {
            Free(handle.index - 1);
        }
    }
    m_ticking = false;
    Compact();
    if (first) std::rethrow_exception(first);
}

void RoutineScheduler::Compact() {
    std::erase_if(m_order, [this](RoutineHandle handle) { return Find(handle) == nullptr; });
}

void RoutineScheduler::Reset() {
    // Destroying a frame may stop or start routines, so go round until nothing is left.
    // A routine that is running right now (it called Reset) is destroyed at its next wait.
    bool any = true;
    while (any) {
        any = false;
        for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
            Slot& slot = m_slots[i];
            if (!slot.inUse) continue;
            if (slot.resuming) {
                slot.stopRequested = true;
            } else {
                Free(i);
                any = true;
            }
        }
    }
    // Inside a tick the order is left alone; Tick compacts it at its end.
    if (!m_ticking) Compact();
}

}  // namespace engine
