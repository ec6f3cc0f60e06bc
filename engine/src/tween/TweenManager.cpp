// The tween pool and its playback.
//
// Sections: pool (records, handles, ending and cleaning up) · building (creation, settings,
// sequences) · playback (tweens, sequences) · the manager's public calls · handle calls.

#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/EaseCurves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "tween/TweenRecord.h"

namespace engine::tween {

using detail::NO_RECORD;
using detail::TweenKind;
using detail::TweenRecord;

using detail::TIME_TOLERANCE;

namespace {
constexpr std::size_t MIN_GROWTH = 64;
}  // namespace

namespace {
// Progress in the current cycle of a started tween that has not reached its end, a seconds
// after its delay. Keeps where that cycle began, so that the update's fast path can follow it.
float Progress(const TweenRecord& record, double a) {
    detail::TweenHot& hot = *record.hot;
    const double d = record.duration;
    double cycle = std::floor(a / d);
    double local = a - cycle * d;
    if (local < TIME_TOLERANCE && cycle > 0.0) {
        cycle -= 1.0;  // on a cycle boundary: the end of the cycle just played
        local = d;
    }
    hot.cycleOrigin = record.delay + cycle * d;
    hot.backwards = record.loopType == LoopType::Yoyo && (static_cast<std::int64_t>(cycle) & 1) != 0;
    const float p = static_cast<float>(local) * hot.inverseDuration;
    return hot.backwards ? 1.0f - p : p;
}
}  // namespace

float detail::NextCycleProgress(const ActiveEntry& entry) {
    const double a = entry.hot->elapsed - entry.record->delay;
    if (a + TIME_TOLERANCE >= entry.record->total) return -1.0f;
    return Progress(*entry.record, a);
}

namespace {
template <Ease E, int N, bool PUNCH>
void Run(detail::ActiveEntry* entries, std::size_t& next, std::size_t count, const double* deltas, bool& general) {
    // A local index, written back on every way out: a setter that throws leaves it at its tween.
    std::size_t i = next;
    try {
        for (; i < count; ++i) {
            const detail::ActiveEntry& entry = entries[i];
            detail::TweenHot& hot = *entry.hot;
            if (hot.generation != entry.generation) continue;
            if (hot.kernel != &Run<E, N, PUNCH>) break;
            hot.elapsed += deltas[hot.unscaled];
            const double local = hot.elapsed - hot.cycleOrigin;
            float p;
            if (local < hot.cycleLimit) {
                p = static_cast<float>(local) * hot.inverseDuration;
                if (hot.backwards) p = 1.0f - p;
            } else {
                p = detail::NextCycleProgress(entry);
                if (p < 0.0f) {
                    general = true;
                    break;
                }
            }
            // Inside a running cycle progress stays in [0, 1], so the curve needs no clamp.
            float factor = curves::Interior(E, p);
            if constexpr (PUNCH) factor = PunchOffset(factor, entry.record->vibrato, entry.record->elasticity);
            const float* s = hot.startValue;
            const float* d = hot.change;
            hot.setter(s[0] + d[0] * factor, N > 1 ? s[1] + d[1] * factor : 0.0f, N > 2 ? s[2] + d[2] * factor : 0.0f,
                       N > 3 ? s[3] + d[3] * factor : 0.0f);
        }
    } catch (...) {
        next = i;
        throw;
    }
    next = i;
}

constexpr std::size_t EASES = static_cast<std::size_t>(Ease::Count);

template <std::size_t... I>
constexpr auto MakeKernels(std::index_sequence<I...>) {
    // Index: (ease × 4 + components − 1) × 2 + punch.
    return std::array<detail::FastKernel, sizeof...(I)>{
        &Run<static_cast<Ease>(I / 8), static_cast<int>(I / 2 % 4) + 1, (I % 2) != 0>...};
}
constexpr auto KERNELS = MakeKernels(std::make_index_sequence<EASES * 4 * 2>{});

detail::FastKernel KernelFor(const TweenRecord& record) {
    const std::size_t ease = static_cast<std::size_t>(record.hot->ease);
    const std::size_t components = std::clamp<std::size_t>(record.hot->components, 1, 4);
    return KERNELS[(ease * 4 + components - 1) * 2 + (record.kind == TweenKind::Punch ? 1 : 0)];
}
}  // namespace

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

    TweenRecord* Find(TweenHandle handle) {
        const std::uint32_t index = handle.Index();
        if (index == 0 || index > records.size()) return nullptr;
        TweenRecord& record = Rec(index - 1);
        if (record.generation != handle.Generation() || record.dead || record.kind == TweenKind::Free) return nullptr;
        return &record;
    }

    TweenHandle HandleOf(std::uint32_t index) { return MakeHandle(index + 1, Rec(index).generation); }

    void Grow(std::size_t count) {
        auto block = std::make_unique<TweenRecord[]>(count);
        auto hot = std::make_unique<detail::TweenHot[]>(count);
        const auto first = static_cast<std::uint32_t>(records.size());
        records.reserve(records.size() + count);
        for (std::size_t i = 0; i < count; ++i) {
            block[i].hot = &hot[i];
            records.push_back(&block[i]);
        }
        blocks.push_back(std::move(block));
        hotBlocks.push_back(std::move(hot));
        freeList.reserve(records.size());
        pendingFree.reserve(records.size());
        // Room for every tween of one frame ending and each starting a new one before the list
        // is compacted.
        active.reserve(2 * records.size());
        // Lowest index handed out first.
        for (std::size_t i = count; i-- > 0;) freeList.push_back(first + static_cast<std::uint32_t>(i));
    }

    std::uint32_t Acquire(TweenKind kind) {
        if (freeList.empty()) {
            const std::size_t count = std::max(records.size(), MIN_GROWTH);
            if (!records.empty()) {
                log::Warn("tween capacity of {} reached; growing by {} (reserve more with SetCapacity)",
                          records.size(), count);
                ++growths;
            }
            Grow(count);
        }
        const std::uint32_t index = freeList.back();
        freeList.pop_back();
        TweenRecord& record = Rec(index);
        record.kind = kind;
        record.createdFrame = Time::FrameCount();
        ++live;
        return index;
    }

    void PushActive(std::uint32_t index) {
        if (!updating && active.size() == active.capacity()) CompactActive();
        active.push_back({&Rec(index), Rec(index).hot, index, Rec(index).generation});
    }

    void CompactActive() {
        stale = 0;
        std::erase_if(active, [this](const ActiveEntry& entry) {
            const TweenRecord* record = Find(HandleOf(entry));
            return record == nullptr || record->parent != NO_RECORD;
        });
    }

    // Marks a top-level record (and everything inside a sequence) ended; call-backs are the
    // caller's.
    void MarkDead(std::uint32_t index) {
        TweenRecord& record = Rec(index);
        if (record.dead || record.kind == TweenKind::Free) return;
        MarkTreeDead(index);
        ++stale;
        pendingFree.push_back(index);  // the items of a sequence are cleaned with it
        if (dispatchDepth == 0) CleanUp();
    }

    void MarkTreeDead(std::uint32_t index) {
        TweenRecord& record = Rec(index);
        ++record.generation;
        record.hot->generation = record.generation;
        record.hot->kernel = nullptr;
        record.dead = true;
        --live;
        for (std::uint32_t child = record.firstChild; child != NO_RECORD; child = Rec(child).nextSibling) {
            MarkTreeDead(child);
        }
    }

    void Clean(std::uint32_t index) {
        TweenRecord& record = Rec(index);
        for (std::uint32_t child = record.firstChild; child != NO_RECORD;) {
            const std::uint32_t next = Rec(child).nextSibling;
            Clean(child);
            child = next;
        }
        const std::uint32_t generation = record.generation;
        detail::TweenHot* hot = record.hot;
        record = TweenRecord{};
        *hot = detail::TweenHot{};
        record.generation = generation;
        record.hot = hot;
        hot->generation = generation;
        freeList.push_back(index);
    }

    void CleanUp() {
        // Cleaning destroys call-backs, whose captures' destructors may end more tweens: those
        // join the list and this loop cleans them too.
        if (cleaning) return;
        cleaning = true;
        while (!pendingFree.empty()) {
            const std::uint32_t index = pendingFree.back();
            pendingFree.pop_back();
            Clean(index);
        }
        cleaning = false;
    }

    struct DispatchScope {
        Impl& impl;
        explicit DispatchScope(Impl& i) : impl(i) { ++impl.dispatchDepth; }
        ~DispatchScope() {
            if (--impl.dispatchDepth == 0) impl.CleanUp();
        }
    };

    void Fire(TweenCallback& callback) {
        if (!callback) return;
        try {
            callback();
        } catch (...) {
            Failed(std::current_exception(), "tween call-back");
        }
    }

    void Failed(std::exception_ptr error, const char* what) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            log::Error("{} failed: {}", what, e.what());
        } catch (...) {
            log::Error("{} failed", what);
        }
        if (!pendingError) pendingError = error;
    }

    void RethrowPending() {
        if (dispatchDepth == 0 && pendingError) std::rethrow_exception(std::exchange(pendingError, nullptr));
    }

    // Ends a top-level tween: completed or killed, with its call-backs, or silently.
    void End(std::uint32_t index, bool completed, bool callbacks) {
        TweenRecord& record = Rec(index);
        TweenCallback onComplete = std::move(record.onComplete);
        TweenCallback onKill = std::move(record.onKill);
        DispatchScope scope(*this);
        MarkDead(index);
        if (!callbacks) return;
        if (completed) Fire(onComplete);
        Fire(onKill);
    }

    // ---- building ----

    double FullDuration(std::uint32_t index) {
        TweenRecord& record = Rec(index);
        const double cycles = std::max(record.loops, 1);
        switch (record.kind) {
            case TweenKind::Tweener:
            case TweenKind::Punch: return record.delay + record.duration * cycles;
            case TweenKind::Sequence: return record.delay + SequenceDuration(index) * cycles;
            default: return 0.0;
        }
    }

    double SequenceDuration(std::uint32_t index) {
        TweenRecord& sequence = Rec(index);
        if (sequence.started) return sequence.duration;
        double end = sequence.intervalEnd;
        for (std::uint32_t child = sequence.firstChild; child != NO_RECORD; child = Rec(child).nextSibling) {
            end = std::max(end, Rec(child).startInParent + FullDuration(child));
        }
        return end;
    }

    // The sequence handle when items may still be added to it, else nullptr (with a warning).
    TweenRecord* OpenSequence(TweenHandle handle) {
        TweenRecord* sequence = Find(handle);
        if (sequence == nullptr || sequence->kind != TweenKind::Sequence) return nullptr;
        if (sequence->started) {
            log::Warn("a sequence cannot change once it has started; item ignored");
            return nullptr;
        }
        return sequence;
    }

    void Link(std::uint32_t sequenceIndex, std::uint32_t childIndex, double at) {
        TweenRecord& sequence = Rec(sequenceIndex);
        TweenRecord& child = Rec(childIndex);
        child.parent = sequenceIndex;
        child.startInParent = std::max(at, 0.0);
        child.prevSibling = sequence.lastChild;
        child.nextSibling = NO_RECORD;
        if (sequence.lastChild != NO_RECORD) {
            Rec(sequence.lastChild).nextSibling = childIndex;
        } else {
            sequence.firstChild = childIndex;
        }
        sequence.lastChild = childIndex;
        sequence.lastInsert = child.startInParent;
        child.hot->kernel = nullptr;
        ++stale;  // the child no longer plays at top level
    }

    void Place(TweenHandle sequenceHandle, TweenHandle tweenHandle, double at, bool append, bool join) {
        TweenRecord* sequence = OpenSequence(sequenceHandle);
        TweenRecord* tween = Find(tweenHandle);
        if (sequence == nullptr || tween == nullptr) return;
        const std::uint32_t sequenceIndex = sequenceHandle.Index() - 1;
        const std::uint32_t tweenIndex = tweenHandle.Index() - 1;
        if (tween->parent != NO_RECORD || tween->started || tween->hot->elapsed > 0.0) {
            log::Warn("only a fresh tween can go into a sequence; ignored");
            return;
        }
        for (std::uint32_t up = sequenceIndex; up != NO_RECORD; up = Rec(up).parent) {
            if (up == tweenIndex) {
                log::Warn("a sequence cannot contain itself; ignored");
                return;
            }
        }
        if (tween->loops < 0) {
            log::Warn("an endless tween inside a sequence plays one cycle");
            tween->loops = 1;
        }
        if (tween->speedBased) {
            log::Warn("speed-based timing is not available inside a sequence; the value is read as seconds");
            tween->speedBased = false;
        }
        const double position = append ? SequenceDuration(sequenceIndex) : join ? sequence->lastInsert : at;
        Link(sequenceIndex, tweenIndex, position);
    }

    // ---- playback ----

    bool Alive(std::uint32_t index, std::uint32_t generation) {
        const TweenRecord& record = Rec(index);
        return record.generation == generation && !record.dead;
    }

    void Startup(TweenRecord& record) {
        record.started = true;
        const int n = record.hot->components;
        if (!record.hasFrom && record.getter) Get(record, record.hot->startValue);
        if (record.kind == TweenKind::Punch) {
            // The punch was kept in `change`; a punch comes back to where it began.
            for (int c = 0; c < n; ++c) record.endValue[c] = record.hot->startValue[c];
        } else {
            for (int c = 0; c < n; ++c) {
                if (record.relative) record.endValue[c] += record.hot->startValue[c];
                record.hot->change[c] = record.endValue[c] - record.hot->startValue[c];
            }
        }
        if (record.speedBased) {
            float squared = 0.0f;
            for (int c = 0; c < n; ++c) squared += record.hot->change[c] * record.hot->change[c];
            const float speed = record.duration;
            record.duration = speed > 0.0f ? std::sqrt(squared) / speed : 0.0f;
        }
        record.hot->inverseDuration = record.duration > 0.0f ? 1.0f / record.duration : 0.0f;
        record.total = record.loops < 0 ? std::numeric_limits<double>::infinity()
                                        : static_cast<double>(record.duration) * record.loops;
        record.hot->cycleOrigin = record.delay;
        record.hot->backwards = false;
        record.hot->cycleLimit = record.duration - TIME_TOLERANCE;
        RefreshFast(record);
    }

    static void RefreshFast(TweenRecord& record) {
        const bool fast = record.started && (record.kind == TweenKind::Tweener || record.kind == TweenKind::Punch) &&
                          record.parent == NO_RECORD && !record.paused && !record.hasLink && !record.dead &&
                          record.duration > 0.0f;
        record.hot->kernel = !fast                                                            ? nullptr
                             : record.kind == TweenKind::Tweener && record.typedKernel != nullptr ? record.typedKernel
                                                                                                 : KernelFor(record);
    }

    bool MayTouchTarget(const TweenRecord& record) { return !record.hasLink || !record.link.expired(); }

    void ApplyAt(TweenRecord& record, float p) {
        if (record.parent != NO_RECORD && !MayTouchTarget(record)) return;
        if (record.kind != TweenKind::Punch) {
            // The ends exactly, not through start + change.
            if (p <= 0.0f) return Set(record, record.hot->startValue);
            if (p >= 1.0f) return Set(record, record.endValue);
        }
        Blend(record, p);
    }

    // Sets the target to the value at progress p, through the ease (and the punch curve).
    void Blend(TweenRecord& record, float p) {
        float value[MAX_TWEEN_COMPONENTS]{};
        Interpolate(record, p, value);
        Set(record, value);
    }

    // The value at progress p, through the ease (and the punch curve).
    [[gnu::always_inline]] static void Interpolate(const TweenRecord& record, float p, float* value) {
        InterpolateEased(record, curves::Evaluate(record.hot->ease, p), value);
    }

    [[gnu::always_inline]] static void InterpolateEased(const TweenRecord& record, float factor, float* value) {
        if (record.kind == TweenKind::Punch) factor = PunchOffset(factor, record.vibrato, record.elasticity);
        const float* s = record.hot->startValue;
        const float* c = record.hot->change;
        // Unrolled per value type: a loop over the run-time count costs more than the arithmetic.
        switch (record.hot->components) {
            case 1: value[0] = s[0] + c[0] * factor; break;
            case 2:
                value[0] = s[0] + c[0] * factor;
                value[1] = s[1] + c[1] * factor;
                break;
            case 3:
                value[0] = s[0] + c[0] * factor;
                value[1] = s[1] + c[1] * factor;
                value[2] = s[2] + c[2] * factor;
                break;
            default:
                value[0] = s[0] + c[0] * factor;
                value[1] = s[1] + c[1] * factor;
                value[2] = s[2] + c[2] * factor;
                value[3] = s[3] + c[3] * factor;
                break;
        }
    }

    // Getters and setters are the caller's code: their exceptions are passed on like call-backs'.
    void Set(TweenRecord& record, const float* value) {
        try {
            record.hot->setter(value[0], value[1], value[2], value[3]);
        } catch (...) {
            Failed(std::current_exception(), "tween setter");
        }
    }
    void Get(TweenRecord& record, float* value) {
        try {
            record.getter(value);
        } catch (...) {
            Failed(std::current_exception(), "tween getter");
        }
    }

    void ApplyEnd(TweenRecord& record) {
        if (record.parent != NO_RECORD && !MayTouchTarget(record)) return;
        const bool backAtStart = record.loopType == LoopType::Yoyo && record.loops % 2 == 0;
        Set(record, backAtStart ? record.hot->startValue : record.endValue);
    }

    // Puts a tween at time t (seconds since it began, delay included); true once it has ended.
    bool GotoTween(std::uint32_t index, double t) {
        TweenRecord& record = Rec(index);
        if (!record.started) {
            if (t + TIME_TOLERANCE < record.delay) return false;
            Startup(record);
        }
        const double a = t - record.delay;
        if (a < 0.0) {
            ApplyAt(record, 0.0f);  // played back past its start, inside a sequence
            return false;
        }
        const double d = record.duration;
        if (d <= 0.0 || (record.loops >= 0 && a + TIME_TOLERANCE >= d * record.loops)) {
            ApplyEnd(record);
            return true;
        }
        ApplyAt(record, Progress(record, a));
        return false;
    }

    bool Goto(std::uint32_t index, double t) {
        return Rec(index).kind == TweenKind::Sequence ? GotoSequence(index, t) : GotoTween(index, t);
    }

    bool Forward(const TweenRecord& sequence, std::int64_t cycle) {
        return sequence.loopType == LoopType::Restart || cycle % 2 == 0;
    }

    // Puts a sequence at time t; true once it has ended. Call-backs inside it may end it.
    bool GotoSequence(std::uint32_t index, double t) {
        TweenRecord& sequence = Rec(index);
        if (!sequence.started) {
            if (t + TIME_TOLERANCE < sequence.delay) return false;
            sequence.duration = static_cast<float>(SequenceDuration(index));
            sequence.started = true;
            sequence.cycle = 0;
            sequence.position = 0.0;
            sequence.inclusiveStart = true;
        }
        const double a = std::max(t - sequence.delay, 0.0);
        const double d = sequence.duration;
        const bool endless = sequence.loops < 0;
        std::int64_t cycle = 0;
        double position = 0.0;
        bool done = false;
        if (d <= TIME_TOLERANCE) {
            done = true;  // an empty sequence only fires its call-backs
        } else if (!endless && a + TIME_TOLERANCE >= d * sequence.loops) {
            done = true;
            cycle = sequence.loops - 1;
            position = Forward(sequence, cycle) ? d : 0.0;
        } else {
            cycle = static_cast<std::int64_t>(std::floor(a / d));
            double local = a - static_cast<double>(cycle) * d;
            if (local < TIME_TOLERANCE && cycle > 0) {
                --cycle;  // on a cycle boundary: the end of the cycle just played
                local = d;
            }
            position = Forward(sequence, cycle) ? local : d - local;
        }
        if (!Walk(index, cycle, position)) return false;
        return done;
    }

    // Moves the play head to (cycle, position), passing through the cycle ends on the way.
    bool Walk(std::uint32_t index, std::int64_t cycle, double position) {
        const std::uint32_t generation = Rec(index).generation;
        while (Rec(index).cycle < cycle) {
            TweenRecord& sequence = Rec(index);
            if (!PlayTo(index, Forward(sequence, sequence.cycle) ? sequence.duration : 0.0)) return false;
            ++sequence.cycle;
            if (sequence.loopType == LoopType::Restart) {
                Rewind(index);
                if (!Alive(index, generation)) return false;
            }
        }
        while (Rec(index).cycle > cycle) {
            // Only a sequence nested in one that plays backwards goes back a cycle.
            TweenRecord& sequence = Rec(index);
            if (!PlayTo(index, Forward(sequence, sequence.cycle) ? 0.0 : sequence.duration)) return false;
            --sequence.cycle;
            if (sequence.loopType == LoopType::Restart) {
                sequence.position = 0.0;
                sequence.inclusiveStart = true;
                if (!PlayTo(index, sequence.duration)) return false;
            }
        }
        return PlayTo(index, position);
    }

    // Sets every started item back to its state at the start of the sequence, last item first.
    void Rewind(std::uint32_t index) {
        TweenRecord& sequence = Rec(index);
        for (std::uint32_t child = sequence.lastChild; child != NO_RECORD; child = Rec(child).prevSibling) {
            TweenRecord& item = Rec(child);
            item.completed = false;
            if (!item.started) continue;
            if (item.kind == TweenKind::Sequence) {
                Rewind(child);
                item.cycle = 0;
            } else if (item.kind != TweenKind::Callback) {
                ApplyAt(item, 0.0f);
            }
        }
        sequence.position = 0.0;
        sequence.inclusiveStart = true;
    }

    // Moves the play head of one cycle to `to`; false if a call-back ended the sequence.
    bool PlayTo(std::uint32_t index, double to) {
        const std::uint32_t generation = Rec(index).generation;
        const double from = Rec(index).position;
        if (to > from || (to == from && Rec(index).inclusiveStart)) {
            for (std::uint32_t child = Rec(index).firstChild; child != NO_RECORD; child = Rec(child).nextSibling) {
                TweenRecord& item = Rec(child);
                if (item.completed || item.startInParent > to + TIME_TOLERANCE) continue;
                if (item.kind == TweenKind::Callback) {
                    item.completed = true;
                    Fire(item.onComplete);
                } else if (Goto(child, to - item.startInParent) && Alive(index, generation)) {
                    item.completed = true;
                    Fire(item.onComplete);
                }
                if (!Alive(index, generation)) return false;
            }
            Rec(index).inclusiveStart = false;
        } else if (to < from) {
            for (std::uint32_t child = Rec(index).lastChild; child != NO_RECORD; child = Rec(child).prevSibling) {
                TweenRecord& item = Rec(child);
                if (item.kind == TweenKind::Callback) {
                    if (to < item.startInParent) item.completed = false;
                    continue;
                }
                if (!item.started || item.startInParent > from) continue;
                const double end = item.startInParent + FullDuration(child);
                if (end <= to) continue;
                item.completed = false;
                Goto(child, to - item.startInParent);
                if (!Alive(index, generation)) return false;
            }
        }
        Rec(index).position = to;
        return true;
    }

    // ---- the manager's calls ----

    void Update() {
        if (updating) {
            log::Warn("TweenManager::Update called from inside a tween call-back; ignored");
            return;
        }
        updating = true;
        {
            DispatchScope scope(*this);
            const std::int64_t frame = Time::FrameCount();
            const double deltas[2] = {Time::DeltaTime(), Time::UnscaledDeltaTime()};
            const std::size_t count = active.size();
            std::size_t i = 0;
            // Setters are the caller's code: one that throws is reported and the frame goes on
            // with the next tween.
            while (i < count) {
                try {
                    while (i < count) {
                        const ActiveEntry entry = active[i];
                        TweenRecord& record = *entry.record;
                        // An ended record has a newer generation, a free one too.
                        if (entry.hot->generation != entry.generation) {
                            ++i;
                            continue;
                        }
                        if (record.hot->kernel != nullptr) {
                            bool general = false;
                            record.hot->kernel(active.data(), i, count, deltas, general);
                            if (!general) continue;
                        } else {
                            if (record.parent != NO_RECORD || record.createdFrame == frame || record.paused) {
                                ++i;
                                continue;
                            }
                            if (record.hasLink && record.link.expired()) {
                                End(entry.index, false, false);
                                ++i;
                                continue;
                            }
                            record.hot->elapsed += deltas[record.hot->unscaled];
                        }
                        const ActiveEntry current = active[i];
                        if (Goto(current.index, current.record->hot->elapsed) && Find(HandleOf(current)) != nullptr) {
                            End(current.index, true, true);
                        }
                        ++i;
                    }
                } catch (...) {
                    Failed(std::current_exception(), "tween setter");
                    ++i;
                }
            }
        }
        updating = false;
        if (2 * stale > active.size()) CompactActive();
        RethrowPending();
    }

    // Completes a top-level tween: to the end of its last cycle (the current one if endless).
    void Complete(TweenHandle handle) {
        TweenRecord* record = Find(handle);
        if (record == nullptr) return;
        const std::uint32_t index = handle.Index() - 1;
        DispatchScope scope(*this);
        if (record->hasLink && record->link.expired()) {
            End(index, false, false);
            return;
        }
        if (!record->started) {
            record->hot->elapsed = std::max(record->hot->elapsed, record->delay);
            Goto(index, record->hot->elapsed);  // starts it, so its duration is known
            if (Find(handle) == nullptr) return;
        }
        if (record->loops < 0) {
            const double d = record->duration;
            const double a = std::max(record->hot->elapsed - record->delay, 0.0);
            record->loops = d > 0.0 ? static_cast<int>(std::floor(a / d)) + 1 : 1;
        }
        const double cycle = record->kind == TweenKind::Sequence ? SequenceDuration(index) : record->duration;
        record->total = cycle * record->loops;
        record->hot->elapsed = record->delay + record->total + TIME_TOLERANCE;
        Goto(index, record->hot->elapsed);
        if (Find(handle) != nullptr) End(index, true, true);
    }

    void Kill(TweenHandle handle, bool complete) {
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
    int KillWhere(bool complete, Predicate matches) {
        int killed = 0;
        {
            DispatchScope scope(*this);
            // Tweens made by the call-backs of those ended here are not ended by this call.
            const std::size_t count = active.size();
            for (std::size_t i = 0; i < count; ++i) {
                const TweenHandle handle = HandleOf(active[i]);
                TweenRecord* record = Find(handle);
                if (record == nullptr || record->parent != NO_RECORD || !matches(*record)) continue;
                Kill(handle, complete);
                ++killed;
            }
        }
        if (!updating) CompactActive();
        RethrowPending();
        return killed;
    }

    void Reset() {
        pendingError = nullptr;
        DispatchScope scope(*this);
        for (std::uint32_t i = 0; i < records.size(); ++i) {
            TweenRecord& record = Rec(i);
            if (record.kind != TweenKind::Free && !record.dead && record.parent == NO_RECORD) MarkDead(i);
        }
        active.clear();
    }
};

// ---- TweenManager ----

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

TweenManager::TweenManager() : m_impl(std::make_unique<Impl>()) {}
TweenManager::~TweenManager() = default;

TweenHandle TweenManager::MakeHandle(std::uint32_t index, std::uint32_t generation) {
    return TweenHandle(index, generation);
}

void TweenManager::SetCapacity(std::size_t tweens) {
    if (tweens > m_impl->records.size()) m_impl->Grow(tweens - m_impl->records.size());
}

std::size_t TweenManager::Capacity() const { return m_impl->records.size(); }
std::size_t TweenManager::ActiveCount() const { return m_impl->live; }
std::size_t TweenManager::GrowthCount() const { return m_impl->growths; }

TweenHandle TweenManager::Create(bool punch, int components, detail::ValueGetter getter, detail::ValueSetter setter,
                                 detail::FastKernel kernel, const float* value, float duration, int vibrato,
                                 float elasticity) {
    Impl& impl = *m_impl;
    const std::uint32_t index = impl.Acquire(punch ? TweenKind::Punch : TweenKind::Tweener);
    TweenRecord& record = impl.Rec(index);
    record.hot->components = static_cast<std::uint8_t>(components);
    record.getter = std::move(getter);
    record.hot->setter = std::move(setter);
    record.typedKernel = kernel;
    record.duration = std::max(duration, 0.0f);
    record.hot->ease = punch ? Ease::Linear : Ease::OutQuad;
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
    if (record->started) {
        log::Warn("tween From set after the tween started; ignored");
        return;
    }
    record->hasFrom = true;
    for (int c = 0; c < components; ++c) record->hot->startValue[c] = value[c];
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
    const double at = append ? impl.SequenceDuration(sequenceIndex) : atSeconds;
    const std::uint32_t index = impl.Acquire(TweenKind::Callback);
    impl.Rec(index).onComplete = std::move(callback);
    impl.Link(sequenceIndex, index, at);
}

// ---- TweenHandle ----

TweenRecord* TweenHandle::Record() const { return TweenManager::Instance().m_impl->Find(*this); }
bool TweenHandle::IsActive() const { return Record() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenRecord* record = Record();
    return record != nullptr && !record->paused;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* record = Record()) {
        if (record->kind != TweenKind::Sequence && ease < Ease::Count) {
            record->hot->ease = ease;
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
            record->loops = loops < 0 ? (record->parent != NO_RECORD ? 1 : -1) : std::max(loops, 1);
            record->loopType = type;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    if (TweenRecord* record = Record()) {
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
    if (TweenRecord* record = Record()) record->hot->unscaled = unscaledTime;
    return *this;
}

TweenHandle& TweenHandle::SetLink(std::weak_ptr<const void> lifeToken) {
    if (TweenRecord* record = Record()) {
        record->link = std::move(lifeToken);
        record->hasLink = true;
        record->hot->kernel = nullptr;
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
    impl.RethrowPending();
}

void TweenHandle::Complete() {
    auto& impl = *TweenManager::Instance().m_impl;
    TweenRecord* record = impl.Find(*this);
    if (record == nullptr) return;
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
        record->hot->kernel = nullptr;
    }
}

void TweenHandle::Play() {
    if (TweenRecord* record = Record()) {
        record->paused = false;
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
        sequence->intervalEnd = at + std::max(seconds, 0.0f);
        sequence->lastInsert = at;
    }
    return *this;
}

}  // namespace engine::tween
