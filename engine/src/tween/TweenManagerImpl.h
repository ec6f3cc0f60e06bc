#pragma once
// The tween manager's pool and playback, shared by the files that implement them:
// TweenPool.cpp (records, handles, ending and cleaning up), TweenSequences.cpp (building and
// playing sequences), TweenPlayback.cpp (single tweens, run kernels, the update) and
// TweenManager.cpp (the manager's and the handles' calls).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "tween/TweenRecord.h"

namespace engine::tween {

using detail::NO_RECORD;
using detail::TIME_TOLERANCE;
using detail::TweenKind;
using detail::TweenRecord;
/// Everything of the manager: the pool of records and the playback of tweens and sequences.
/// Records are addressed by index (a handle's index − 1); a record that ends gets a new
/// generation at once and is cleaned up for reuse once no call-back of the manager is running.
class TweenManager::Impl {
public:
    // ---- pool ----

    std::vector<std::unique_ptr<TweenRecord[]>> blocks;  // records never move once made
    std::vector<std::unique_ptr<detail::TweenHot[]>> hotBlocks;
    std::vector<TweenRecord*> records;
    std::vector<std::uint32_t> freeList;
    std::vector<std::uint32_t> pendingFree;
    // Top-level tweens in creation order; entries of ended or nested tweens are dropped later.
    // An entry keeps the record's address too, to spare the update a lookup per tween.
    using ActiveEntry = detail::ActiveEntry;
    static TweenHandle HandleOf(const ActiveEntry& entry) { return MakeHandle(entry.index + 1, entry.generation); }
    std::vector<ActiveEntry> active;
    std::size_t live = 0;
    std::size_t growths = 0;
    // Entries of `active` that no longer name a top-level tween.
    std::size_t stale = 0;
    // Above 0 while the manager runs call-backs or playback: ended records are then only marked,
    // and cleaned up when it returns to 0, so no record is reused or destroyed under a caller.
    int dispatchDepth = 0;
    bool updating = false;
    bool cleaning = false;
    std::exception_ptr pendingError;

    TweenRecord& Rec(std::uint32_t index) { return *records[index]; }

    TweenRecord* Find(TweenHandle handle);
    TweenHandle HandleOf(std::uint32_t index) { return MakeHandle(index + 1, Rec(index).generation); }

    void Grow(std::size_t count);
    std::uint32_t Acquire(TweenKind kind);
    void PushActive(std::uint32_t index);
    void CompactActive();

    // Marks a top-level record (and everything inside a sequence) ended; call-backs are the
    // caller's.
    void MarkDead(std::uint32_t index);
    void MarkTreeDead(std::uint32_t index);
    void Clean(std::uint32_t index);
    void CleanUp();

    struct DispatchScope {
        Impl& impl;
        explicit DispatchScope(Impl& i) : impl(i) { ++impl.dispatchDepth; }
        ~DispatchScope() {
            if (--impl.dispatchDepth == 0) impl.CleanUp();
        }
    };
    void Fire(TweenCallback& callback);
    void Failed(std::exception_ptr error, const char* what);
    void RethrowPending();

    // Ends a top-level tween: completed or killed, with its call-backs, or silently.
    void End(std::uint32_t index, bool completed, bool callbacks);

    // ---- building ----

    double FullDuration(std::uint32_t index);
    double SequenceDuration(std::uint32_t index);

    // The sequence handle when items may still be added to it, else nullptr (with a warning).
    TweenRecord* OpenSequence(TweenHandle handle);
    void Link(std::uint32_t sequenceIndex, std::uint32_t childIndex, double at);
    void Place(TweenHandle sequenceHandle, TweenHandle tweenHandle, double at, bool append, bool join);

    // ---- playback ----

    bool Alive(std::uint32_t index, std::uint32_t generation);
    void Startup(TweenRecord& record);
    static void RefreshFast(TweenRecord& record);
    bool MayTouchTarget(const TweenRecord& record) { return !record.hot->hasLink || !record.hot->link.expired(); }

    void ApplyAt(TweenRecord& record, float p);

    // Sets the target to the value at progress p, through the ease (and the punch curve).
    void Blend(TweenRecord& record, float p);

    // The value at progress p, through the ease (and the punch curve).
    static void Interpolate(const TweenRecord& record, float p, float* value);
    // The same with the eased progress already known.
    static void InterpolateEased(const TweenRecord& record, float factor, float* value);

    // Getters and setters are the caller's code: their exceptions are passed on like call-backs'.
    void Set(TweenRecord& record, const float* value);
    void Get(TweenRecord& record, float* value);
    void ApplyEnd(TweenRecord& record);

    // Puts a tween at time t (seconds since it began, delay included); true once it has ended.
    bool GotoTween(std::uint32_t index, double t);
    bool Goto(std::uint32_t index, double t);
    bool Forward(const TweenRecord& sequence, std::int64_t cycle);

    // Puts a sequence at time t; true once it has ended. Call-backs inside it may end it.
    bool GotoSequence(std::uint32_t index, double t);

    // Moves the play head to (cycle, position), passing through the cycle ends on the way.
    bool Walk(std::uint32_t index, std::int64_t cycle, double position);

    // Sets every started item back to its state at the start of the sequence, last item first.
    void Rewind(std::uint32_t index);

    // Moves the play head of one cycle to `to`; false if a call-back ended the sequence.
    bool PlayTo(std::uint32_t index, double to);

    // ---- the manager's calls ----

    void Update();

    // Completes a top-level tween: to the end of its last cycle (the current one if endless).
    void Complete(TweenHandle handle);
    void Kill(TweenHandle handle, bool complete);

    template <typename Predicate>
    int KillWhere(bool complete, Predicate matches);
    void Reset();
};
}  // namespace engine::tween
