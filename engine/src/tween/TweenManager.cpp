// The manager's public calls, and the handles' and sequences' calls on it.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "tween/TweenManagerImpl.h"

namespace engine::tween {

// Jumps to the end in up to two steps: a tween that has not started is first started, then placed
// just past its last cycle and ended. It does not check for a parent, so callers must turn away
// items of a sequence first.
void TweenManager::Impl::Complete(TweenHandle handle) {
    TweenRecord* record = Find(handle);
    if (record == nullptr) return;
    const std::uint32_t index = handle.Index() - 1;
    DispatchScope scope(*this);
    // The linked object is gone, so the tween ends without touching its target or running
    // call-backs.
    if (record->hot->hasLink && record->hot->link.expired()) {
        End(index, false, false);
        return;
    }
    if (!record->started) {
        record->hot->elapsed = std::max(record->hot->elapsed, record->delay);
        Goto(index, record->hot->elapsed);  // starts it, so its duration is known
        // Starting runs the caller's getter and setter, which may have ended this very tween.
        if (Find(handle) == nullptr) return;
    }
    if (record->loops < 0) {
        const double d = record->duration;
        const double a = std::max(record->hot->elapsed - record->delay, 0.0);
        // An endless tween becomes a finite one that ends with the cycle it is in: with d = 2 and
        // a = 5, floor(2.5) + 1 = 3 loops, so it ends at 6. A zero duration would divide by zero
        // and counts as one loop.
        record->loops = d > 0.0 ? static_cast<int>(std::floor(a / d)) + 1 : 1;
    }
    const double cycle = record->kind == TweenKind::Sequence ? SequenceDuration(index) : record->duration;
    record->total = cycle * record->loops;
    // The extra tolerance puts the time past the end, so rounding cannot leave the tween just
    // short of its last value.
    record->hot->elapsed = record->delay + record->total + TIME_TOLERANCE;
    Goto(index, record->hot->elapsed);
    if (Find(handle) != nullptr) End(index, true, true);
}

// Leaves errors of call-backs pending; TweenHandle::Kill and KillWhere rethrow them once their
// work is done.
void TweenManager::Impl::Kill(TweenHandle handle, bool complete) {
    TweenRecord* record = Find(handle);
    if (record == nullptr) return;
    if (record->parent != NO_RECORD) {
        log::Warn("a tween inside a sequence ends with its sequence; kill ignored");
        return;
    }
    if (complete) {
        Complete(handle);
    } else {
        End(handle.Index() - 1, false, true);
    }
}

template <typename Predicate>
int TweenManager::Impl::KillWhere(bool complete, Predicate matches) {
    int killed = 0;
    {
        // Ended records are only marked while this scope is open, so none is reused during the
        // loop. The inner block closes it before the list is compacted and an error is rethrown.
        DispatchScope scope(*this);
        // Tweens made by the call-backs of those ended here are not ended by this call.
        const std::size_t count = active.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TweenHandle handle = HandleOf(active[i]);
            TweenRecord* record = Find(handle);
            // Find fails for tweens that a call-back of an earlier one in this loop has already
            // ended; they are not counted.
            if (record == nullptr || record->parent != NO_RECORD || !matches(*record)) continue;
            Kill(handle, complete);
            ++killed;
        }
    }
    // Update walks the list by position, and compacting it here would shift the entries under that
    // walk.
    if (!updating) CompactActive();
    RethrowPending();
    return killed;
}

// Ends everything silently: no completion or kill call-back runs, and an error still waiting to be
// rethrown is dropped. Items of a sequence are passed over here because marking the sequence marks
// them too.
void TweenManager::Impl::Reset() {
    pendingError = nullptr;
    DispatchScope scope(*this);
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        TweenRecord& record = Rec(i);
        if (record.kind != TweenKind::Free && !record.dead && record.parent == NO_RECORD) MarkDead(i);
    }
    active.clear();
}

// ---- TweenManager ----

TweenManager& TweenManager::Instance() { return Context::Current().Tweens(); }

TweenManager::TweenManager() : m_impl(std::make_unique<Impl>()) {}
TweenManager::~TweenManager() = default;

TweenHandle TweenManager::MakeHandle(std::uint32_t index, std::uint32_t generation) {
    return TweenHandle(index, generation);
}

void TweenManager::SetCapacity(std::size_t tweens) {
    // Capacity only goes up: with 64 records, asking for 100 requests 36 more, and asking for 10
    // does nothing.
    if (tweens > m_impl->records.size()) m_impl->Grow(tweens - m_impl->records.size());
}

std::size_t TweenManager::Capacity() const { return m_impl->records.size(); }
std::size_t TweenManager::ActiveCount() const { return m_impl->live; }
std::size_t TweenManager::GrowthCount() const { return m_impl->growths; }

// Only stores the settings; the getter is not called until Startup, so the start value is the one
// the target has when the delay is over.
TweenHandle TweenManager::Create(bool punch, int components, detail::ValueGetter getter, detail::ValueSetter setter,
                                 const detail::FastKernel* kernels, const float* value, float duration, int vibrato,
                                 float elasticity) {
    Impl& impl = *m_impl;
    const std::uint32_t index = impl.Acquire(punch ? TweenKind::Punch : TweenKind::Tweener);
    TweenRecord& record = impl.Rec(index);
    record.hot->components = static_cast<std::uint8_t>(components);
    record.getter = std::move(getter);
    record.hot->setter = std::move(setter);
    record.typedKernels = kernels;
    // A negative duration counts as 0, and such a tween reaches its end in its first step.
    record.duration = std::max(duration, 0.0f);
    record.hot->ease = punch ? Ease::Linear : Ease::OutQuad;
    // A punch keeps its strength in `change`, ready for use. Other tweens keep their goal in
    // `endValue`, from which Startup derives `change`.
    for (int c = 0; c < components; ++c) (punch ? record.hot->change : record.endValue)[c] = value[c];
    record.vibrato = vibrato;
    record.elasticity = elasticity;
    impl.PushActive(index);
    return impl.HandleOf(index);
}

Sequence TweenManager::CreateSequence() {
    Impl& impl = *m_impl;
    const std::uint32_t index = impl.Acquire(TweenKind::Sequence);
    impl.Rec(index).hot->ease = Ease::Linear;
    impl.PushActive(index);
    return Sequence(impl.HandleOf(index));
}

void TweenManager::Update() { m_impl->Update(); }

int TweenManager::KillAll(bool complete) {
    return m_impl->KillWhere(complete, [](const TweenRecord&) { return true; });
}

int TweenManager::Kill(const void* target, bool complete) {
    // A null target would otherwise match the tweens whose own target is null.
    if (target == nullptr) return 0;
    return m_impl->KillWhere(complete, [target](const TweenRecord& record) { return record.target == target; });
}

void TweenManager::Reset() { m_impl->Reset(); }

void TweenManager::SetFrom(TweenHandle handle, int components, const float* value) {
    TweenRecord* record = m_impl->Find(handle);
    if (record == nullptr || record->kind == TweenKind::Sequence) return;
    if (record->hot->components != components) {
        log::Error("tween From value has {} components, the tween {}; ignored", components, record->hot->components);
        return;
    }
    // Startup has already derived `change` from the old start value, so a new one would no longer
    // fit it.
    if (record->started) {
        log::Warn("tween From set after the tween started; ignored");
        return;
    }
    record->hasFrom = true;
    for (int c = 0; c < components; ++c) record->hot->startValue[c] = value[c];
    // Shows the start value at once instead of after the delay. hasFrom also keeps Startup from
    // overwriting it through the getter.
    if (m_impl->MayTouchTarget(*record)) m_impl->Set(*record, record->hot->startValue);
}

void TweenManager::SetOnComplete(TweenHandle handle, TweenCallback callback) {
    if (TweenRecord* record = m_impl->Find(handle)) record->onComplete = std::move(callback);
}

void TweenManager::SetOnKill(TweenHandle handle, TweenCallback callback) {
    if (TweenRecord* record = m_impl->Find(handle)) record->onKill = std::move(callback);
}

void TweenManager::InsertCallback(Sequence sequence, float atSeconds, bool append, TweenCallback callback) {
    Impl& impl = *m_impl;
    if (impl.OpenSequence(sequence) == nullptr) return;
    const std::uint32_t sequenceIndex = sequence.Index() - 1;
    // Appending uses the sequence's length at this moment, so items added later do not move the
    // call-back.
    const double at = append ? impl.SequenceDuration(sequenceIndex) : atSeconds;
    const std::uint32_t index = impl.Acquire(TweenKind::Callback);
    impl.Rec(index).onComplete = std::move(callback);
    // The record is linked into the sequence and never pushed to `active`; the sequence alone
    // plays it.
    impl.Link(sequenceIndex, index, at);
}

// ---- TweenHandle ----

TweenRecord* TweenHandle::Record() const { return TweenManager::Instance().m_impl->Find(*this); }
bool TweenHandle::IsActive() const { return Record() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenRecord* record = Record();
    // Also true while the delay runs. For an item of a sequence this looks at the item's own flag,
    // not at that of the sequence.
    return record != nullptr && !record->paused;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* record = Record()) {
        // Ease::Count and above would index past the kernel tables.
        if (record->kind != TweenKind::Sequence && ease < Ease::Count) {
            record->hot->ease = ease;
            // The kernel is picked by ease, so a running tween needs a new one or it would go on
            // with the old curve.
            TweenManager::Impl::RefreshFast(*record);
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRecord* record = Record()) {
        if (!record->started) record->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRecord* record = Record()) {
        if (!record->started) {
            // Any negative count means endless and is stored as -1, but as 1 inside a sequence,
            // which an endless item would never let finish. Zero becomes 1.
            record->loops = loops < 0 ? (record->parent != NO_RECORD ? 1 : -1) : std::max(loops, 1);
            record->loopType = type;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    if (TweenRecord* record = Record()) {
        // With speed-based timing `duration` holds a speed until Startup turns it into seconds, so
        // the tween's length is unknown while a sequence is being built.
        if (record->kind == TweenKind::Sequence || record->parent != NO_RECORD) {
            log::Warn("speed-based timing applies to a single tween outside a sequence; ignored");
        } else if (!record->started) {
            record->speedBased = speedBased;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenRecord* record = Record()) {
        if (!record->started) record->relative = relative;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    // Takes effect in a running tween too, from the next update on; the flag picks which of the
    // two frame times is added.
    if (TweenRecord* record = Record()) record->hot->unscaled = unscaledTime;
    return *this;
}

TweenHandle& TweenHandle::SetLink(std::weak_ptr<const void> lifeToken) {
    if (TweenRecord* record = Record()) {
        // The weak pointer does not keep the object alive. An empty one counts as expired, so it
        // ends the tween as soon as the link is checked.
        record->hot->link = std::move(lifeToken);
        record->hot->hasLink = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (TweenRecord* record = Record()) record->target = target;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    auto& impl = *TweenManager::Instance().m_impl;
    impl.Kill(*this, complete);
    // Rethrown last, when the tween has already ended, so a throwing call-back does not leave it
    // half ended.
    impl.RethrowPending();
}

void TweenHandle::Complete() {
    auto& impl = *TweenManager::Instance().m_impl;
    TweenRecord* record = impl.Find(*this);
    if (record == nullptr) return;
    // Impl::Complete has no such check of its own.
    if (record->parent != NO_RECORD) {
        log::Warn("a tween inside a sequence completes with its sequence; ignored");
        return;
    }
    impl.Complete(*this);
    impl.RethrowPending();
}

void TweenHandle::Pause() {
    if (TweenRecord* record = Record()) {
        record->paused = true;
        // Without a kernel the tween drops out of the fast runs, and the update's general path
        // then skips it by its paused flag. Its elapsed time stands still, so Play goes on from
        // the same place.
        record->hot->kernel = nullptr;
    }
}

void TweenHandle::Play() {
    if (TweenRecord* record = Record()) {
        record->paused = false;
        // A tween that has not started gets no kernel here; Startup picks it.
        TweenManager::Impl::RefreshFast(*record);
    }
}

}  // namespace engine::tween

namespace engine::tween {

// ---- Sequence ----

Sequence& Sequence::Append(TweenHandle tween) {
    TweenManager::Instance().m_impl->Place(*this, tween, 0.0, true, false);
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    TweenManager::Instance().m_impl->Place(*this, tween, 0.0, false, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
    TweenManager::Instance().m_impl->Place(*this, tween, atSeconds, false, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto& impl = *TweenManager::Instance().m_impl;
    if (TweenRecord* sequence = impl.OpenSequence(*this)) {
        const double at = impl.SequenceDuration(Index() - 1);
        // The gap takes no record, only these two times: in a sequence 2 seconds long, an interval
        // of 0.5 sets intervalEnd to 2.5 and lastInsert to 2. Negative seconds count as 0.
        sequence->intervalEnd = at + std::max(seconds, 0.0f);
        sequence->lastInsert = at;
    }
    return *this;
}

}  // namespace engine::tween
