// Single tweens: start, progress, the run kernels that advance running tweens, and the update.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/detail/EaseCurves.h"
#include "tween/TweenManagerImpl.h"

namespace engine::tween {

namespace {
// Progress in the current cycle of a started tween that has not reached its end, a seconds
// after its delay. Keeps where that cycle began, so that the update's fast path can follow it.
float Progress(const TweenRecord& record, double a) {
    detail::TweenHot& hot = *record.hot;
    // Must be above 0: GotoTween ends shorter tweens before coming here, and RefreshFast gives
    // them no kernel.
    const double d = record.duration;
    double cycle = std::floor(a / d);
    double local = a - cycle * d;
    // With d = 2 and a = 4, cycle 2 at local 0 becomes cycle 1 at local 2, so the tween shows its
    // end value and not the start of the next cycle.
    if (local < TIME_TOLERANCE && cycle > 0.0) {
        cycle -= 1.0;  // on a cycle boundary: the end of the cycle just played
        local = d;
    }
    // Measured on the same clock as `elapsed`, delay included: with delay 1, d = 2 and a = 5 the
    // cycle is 2 and its origin 5, one second before the elapsed 6.
    hot.cycleOrigin = record.delay + cycle * d;
    hot.backwards = record.loopType == LoopType::Yoyo && (static_cast<std::int64_t>(cycle) & 1) != 0;
    const float p = static_cast<float>(local) * hot.inverseDuration;
    return hot.backwards ? 1.0f - p : p;
}
}  // namespace

float detail::NextCycleProgress(const ActiveEntry& entry) {
    const double a = entry.hot->elapsed - entry.record->delay;
    // A negative result tells the kernel that the tween is over. An endless tween has an infinite
    // total and never gets here.
    if (a + TIME_TOLERANCE >= entry.record->total) return -1.0f;
    return Progress(*entry.record, a);
}

namespace {
// Advances a stretch of neighbouring tweens that share one ease, component count and kind, so
// these are fixed at compile time. It stops at the first tween with another kernel and leaves
// `next` there for Update to go on. `general` is set when that tween needs Update's slower path,
// because its link expired or it reached its end.
template <Ease E, int N, bool PUNCH>
void Run(detail::ActiveEntry* entries, std::size_t& next, std::size_t count, const double* deltas, bool& general) {
    // A local index, written back on every way out: a setter that throws leaves it at its tween.
    std::size_t i = next;
    try {
        for (; i < count; ++i) {
            const detail::ActiveEntry& entry = entries[i];
            detail::TweenHot& hot = *entry.hot;
            if (hot.generation != entry.generation) continue;
            // Also stops at a tween without a kernel, such as one that is paused or has not
            // started.
            if (hot.kernel != &Run<E, N, PUNCH>) break;
            if (hot.hasLink && hot.link.expired()) {
                general = true;
                break;
            }
            hot.elapsed += deltas[hot.unscaled];
            // Subtracted as doubles before narrowing, so a tween that has run for hours keeps its
            // precision.
            const float local = static_cast<float>(hot.elapsed - hot.cycleOrigin);
            float p;
            if (local < hot.cycleLimit) {
                p = local * hot.inverseDuration;
                if (hot.backwards) p = 1.0f - p;
            } else {
                // The cycle is used up: this moves cycleOrigin and the direction on to the next
                // one, or reports the end.
                p = detail::NextCycleProgress(entry);
                if (p < 0.0f) {
                    general = true;
                    break;
                }
            }
            // Inside a running cycle progress stays in [0, 1], so the curve needs no clamp.
            float factor = curves::Interior(E, p);
            // The eased progress is the time fed to the punch wave, so the ease changes the pace
            // of the swings.
            if constexpr (PUNCH) factor = PunchOffset(factor, entry.record->vibrato, entry.record->elasticity);
            const float* s = hot.startValue;
            const float* d = hot.change;
            // The setter takes four numbers whatever the value type; unused ones are passed as 0.
            hot.setter(s[0] + d[0] * factor, N > 1 ? s[1] + d[1] * factor : 0.0f, N > 2 ? s[2] + d[2] * factor : 0.0f,
                       N > 3 ? s[3] + d[3] * factor : 0.0f);
        }
    } catch (...) {
        // Lets Update's catch block step over this tween and resume with the one after it.
        next = i;
        throw;
    }
    next = i;
}

constexpr std::size_t EASES = static_cast<std::size_t>(Ease::Count);

// Undoes the index formula: 21 is ease 21 / 8 = 2, components 21 / 2 % 4 + 1 = 3, and odd, so a
// punch. Going the other way, (2 × 4 + 3 − 1) × 2 + 1 = 21.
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

bool TweenManager::Impl::Alive(std::uint32_t index, std::uint32_t generation) {
    const TweenRecord& record = Rec(index);
    return record.generation == generation && !record.dead;
}

// Runs once, when the delay is over, and fixes everything later steps derive from. The setters for
// delay, loops and relative mode ignore a started tween for that reason.
void TweenManager::Impl::Startup(TweenRecord& record) {
    record.started = true;
    const int n = record.hot->components;
    if (!record.hasFrom && record.getter) Get(record, record.hot->startValue);
    if (record.kind == TweenKind::Punch) {
        // The punch was kept in `change`; a punch comes back to where it began.
        for (int c = 0; c < n; ++c) record.endValue[c] = record.hot->startValue[c];
    } else {
        for (int c = 0; c < n; ++c) {
            // Makes the goal absolute before `change` is taken from it: start 10 and a relative 5
            // give end 15 and change 5.
            if (record.relative) record.endValue[c] += record.hot->startValue[c];
            record.hot->change[c] = record.endValue[c] - record.hot->startValue[c];
        }
    }
    // Must follow `change` and come before the values derived from the duration. A change of (3,
    // 4) at speed 2.5 covers 5 units in 2 seconds; a speed of 0 gives duration 0, which ends at
    // once.
    if (record.speedBased) {
        float squared = 0.0f;
        for (int c = 0; c < n; ++c) squared += record.hot->change[c] * record.hot->change[c];
        const float speed = record.duration;
        record.duration = speed > 0.0f ? std::sqrt(squared) / speed : 0.0f;
    }
    record.hot->inverseDuration = record.duration > 0.0f ? 1.0f / record.duration : 0.0f;
    // Infinity keeps the end test in NextCycleProgress false for endless tweens.
    record.total = record.loops < 0 ? std::numeric_limits<double>::infinity()
                                    : static_cast<double>(record.duration) * record.loops;
    record.hot->cycleOrigin = record.delay;
    record.hot->backwards = false;
    // Ends the fast path slightly early, so a time on a cycle boundary goes through Progress.
    record.hot->cycleLimit = static_cast<float>(record.duration - TIME_TOLERANCE);
    RefreshFast(record);
}

// Must be called after a change to anything it reads, or the tween keeps running with an outdated
// kernel. Items of a sequence get none, since the sequence sets their time.
void TweenManager::Impl::RefreshFast(TweenRecord& record) {
    const bool fast = record.started && (record.kind == TweenKind::Tweener || record.kind == TweenKind::Punch) &&
                      record.parent == NO_RECORD && !record.paused && !record.dead && record.duration > 0.0f;
    // Typed kernels are indexed by ease alone and serve plain tweens only; punches use the shared
    // table.
    record.hot->kernel = !fast ? nullptr
                         : record.kind == TweenKind::Tweener && record.typedKernels != nullptr
                             ? record.typedKernels[static_cast<std::size_t>(record.hot->ease)]
                             : KernelFor(record);
}

void TweenManager::Impl::ApplyAt(TweenRecord& record, float p) {
    // Only items of a sequence are checked here; Update and Complete check the link of a top-level
    // tween before they play it.
    if (record.parent != NO_RECORD && !MayTouchTarget(record)) return;
    // A punch is left out because PunchOffset is 0 at both ends, which already gives the start
    // value exactly.
    if (record.kind != TweenKind::Punch) {
        // The ends exactly, not through start + change.
        if (p <= 0.0f) return Set(record, record.hot->startValue);
        if (p >= 1.0f) return Set(record, record.endValue);
    }
    Blend(record, p);
}

void TweenManager::Impl::Blend(TweenRecord& record, float p) {
    // Zeroed because Set passes on four numbers while Interpolate fills only those the tween has.
    float value[MAX_TWEEN_COMPONENTS]{};
    Interpolate(record, p, value);
    Set(record, value);
}

void TweenManager::Impl::Interpolate(const TweenRecord& record, float p, float* value) {
    InterpolateEased(record, curves::Evaluate(record.hot->ease, p), value);
}

void TweenManager::Impl::InterpolateEased(const TweenRecord& record, float factor, float* value) {
    if (record.kind == TweenKind::Punch) factor = PunchOffset(factor, record.vibrato, record.elasticity);
    const float* s = record.hot->startValue;
    const float* c = record.hot->change;
    // Unrolled per value type: a loop over the run-time count costs more than the arithmetic.
    switch (record.hot->components) {
        case 1:
            value[0] = s[0] + c[0] * factor;
            break;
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

// Keeps the exception instead of letting it through, so one bad setter does not cut short the rest
// of a sequence. The run kernels call the setter directly and leave that to Update.
void TweenManager::Impl::Set(TweenRecord& record, const float* value) {
    try {
        record.hot->setter(value[0], value[1], value[2], value[3]);
    } catch (...) {
        Failed(std::current_exception(), "tween setter");
    }
}

void TweenManager::Impl::Get(TweenRecord& record, float* value) {
    try {
        record.getter(value);
    } catch (...) {
        Failed(std::current_exception(), "tween getter");
    }
}

void TweenManager::Impl::ApplyEnd(TweenRecord& record) {
    if (record.parent != NO_RECORD && !MayTouchTarget(record)) return;
    // Two yoyo loops go out and back, three finish at the end value. For an endless tween of zero
    // duration, -1 % 2 is -1, so it too gets the end value.
    const bool backAtStart = record.loopType == LoopType::Yoyo && record.loops % 2 == 0;
    Set(record, backAtStart ? record.hot->startValue : record.endValue);
}

bool TweenManager::Impl::GotoTween(std::uint32_t index, double t) {
    TweenRecord& record = Rec(index);
    if (!record.started) {
        // Before the delay is over nothing is read from the target or written to it.
        if (t + TIME_TOLERANCE < record.delay) return false;
        Startup(record);
    }
    const double a = t - record.delay;
    // Also met when the tolerance starts a tween a hair before its delay is over.
    if (a < 0.0) {
        ApplyAt(record, 0.0f);  // played back past its start, inside a sequence
        return false;
    }
    const double d = record.duration;
    // With d = 2 and 3 loops the tween ends at a = 6. A zero duration ends even an endless tween,
    // and so never reaches the division in Progress.
    if (d <= 0.0 || (record.loops >= 0 && a + TIME_TOLERANCE >= d * record.loops)) {
        ApplyEnd(record);
        return true;
    }
    ApplyAt(record, Progress(record, a));
    return false;
}

bool TweenManager::Impl::Goto(std::uint32_t index, double t) {
    return Rec(index).kind == TweenKind::Sequence ? GotoSequence(index, t) : GotoTween(index, t);
}

void TweenManager::Impl::Update() {
    if (updating) {
        log::Warn("TweenManager::Update called from inside a tween call-back; ignored");
        return;
    }
    updating = true;
    {
        DispatchScope scope(*this);
        const std::int64_t frame = Time::FrameCount();
        const double deltas[2] = {Time::DeltaTime(), Time::UnscaledDeltaTime()};
        // Taken before the loop, so tweens added by call-backs wait for the next update.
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
                        // The kernel has moved i to the first tween it could not run, or to the
                        // end.
                        if (!general) continue;
                        // Read again because i may have passed several tweens since `entry` was
                        // copied.
                        const ActiveEntry stopped = active[i];
                        // Tells the two reasons for stopping apart; without an expired link, the
                        // tween has reached its end and goes on to Goto below.
                        if (stopped.hot->hasLink && stopped.hot->link.expired()) {
                            End(stopped.index, false, false);
                            ++i;
                            continue;
                        }
                    } else {
                        // A tween made earlier in this frame waits for the next one, so it is not
                        // charged time from before it existed.
                        if (record.parent != NO_RECORD || record.createdFrame == frame || record.paused) {
                            ++i;
                            continue;
                        }
                        if (record.hot->hasLink && record.hot->link.expired()) {
                            End(entry.index, false, false);
                            ++i;
                            continue;
                        }
                        // Only on this path: a kernel has already added the frame's time to the
                        // tween it stopped at.
                        record.hot->elapsed += deltas[record.hot->unscaled];
                    }
                    const ActiveEntry current = active[i];
                    // Goto runs setters and call-backs that may have ended the tween already;
                    // without the second look it would be ended twice.
                    if (Goto(current.index, current.record->hot->elapsed) && Find(HandleOf(current)) != nullptr) {
                        End(current.index, true, true);
                    }
                    ++i;
                }
            } catch (...) {
                Failed(std::current_exception(), "tween setter");
                // Steps over the tween whose setter threw; it stays active and is tried again next
                // frame.
                ++i;
            }
        }
    }
    // Cleared once the scope has closed, so the clean-up still counts as part of the update.
    updating = false;
    // Compacts only when more than half the entries are stale, 51 of 100 but not 50, so the cost
    // does not fall on each frame.
    if (2 * stale > active.size()) CompactActive();
    RethrowPending();
}

}  // namespace engine::tween
