#pragma once
// Not part of the interface: the per-frame part of a tween and the update's run kernels, in a
// header only because a kernel is made for each setter type where the tween is made.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/detail/EaseCurves.h"
#include "engine/util/InlineFunction.h"

namespace engine::tween::detail {

using ValueGetter = InlineFunction<void(float*), 32>;
// Components by value, so they travel in registers; unused ones are 0.
using ValueSetter = InlineFunction<void(float, float, float, float), 32>;

// Frame times are floats summed into a double; within this margin of its end a tween has ended,
// so that rounding never costs a frame.
inline constexpr double TIME_TOLERANCE = 1e-5;

struct TweenRecord;
struct TweenHot;

/// One entry of the manager's list of top-level tweens, with the record's addresses to spare the
/// update a lookup.
struct ActiveEntry {
    TweenRecord* record;
    TweenHot* hot;
    std::uint32_t index;
    std::uint32_t generation;
};

/// Advances the running single tweens from entries[i] on, as long as they are of its own kind,
/// and sets their targets. It stops at the first entry of another kind, leaving i there, or at
/// one that has reached its end or whose life token has expired: it then leaves i there and sets
/// `general` so the caller finishes that tween (the frame's time is added to one that ended).
/// Ended entries are skipped.
using FastKernel = void (*)(ActiveEntry* entries, std::size_t& i, std::size_t count, const double* deltas,
                            bool& general);

/// The fields the update reads every frame for a running tween: two cache lines, all of a
/// float tween but its setter in the first. Kept in arrays of their own, so that the update walks
/// dense memory instead of every line of the records.
struct alignas(64) TweenHot {
    // A copy of the record's generation.
    std::uint32_t generation = 0;
    std::uint8_t components = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    // The current cycle plays backwards (a yoyo's odd cycles).
    bool backwards : 1 = false;
    // `link` is set: the tween ends, untouched, once it has expired.
    bool hasLink : 1 = false;
    // Set for a started single tween or punch at top level, not paused and without a life token:
    // the update then only calls this.
    FastKernel kernel = nullptr;
    // Seconds since it started counting, delay included (top-level tweens only).
    double elapsed = 0.0;
    // Where the current cycle began on the `elapsed` clock (so the delay included), and how far
    // into it the tween stays in that cycle: past it the cycle (or the tween) ends.
    double cycleOrigin = 0.0;
    float cycleLimit = 0.0f;
    float inverseDuration = 0.0f;
    float startValue[MAX_TWEEN_COMPONENTS]{};
    float change[MAX_TWEEN_COMPONENTS]{};
    std::weak_ptr<const void> link;
    ValueSetter setter;
};
static_assert(sizeof(TweenHot) == 128, "two cache lines");
static_assert(offsetof(TweenHot, change) + sizeof(float) <= 64, "a float tween's first line holds its values");

/// Progress of a tween that has left the cycle it was in (it moves on to the cycle it is now in),
/// or a negative value when it has reached its end.
float NextCycleProgress(const ActiveEntry& entry);

/// The run kernel of the single tweens whose setter is a `Setter` and whose ease is `E`: it calls
/// the setter directly, where the generic kernels go through the setter's type-erased call.
/// `Ease::Count` stands for any ease, looked up per tween.
template <typename Setter, Ease E>
void TypedRun(ActiveEntry* entries, std::size_t& next, std::size_t count, const double* deltas, bool& general) {
    // A local index, written back on every way out: a setter that throws leaves it at its tween.
    std::size_t i = next;
    try {
        for (; i < count; ++i) {
            const ActiveEntry& entry = entries[i];
            TweenHot& hot = *entry.hot;
            if (hot.generation != entry.generation) continue;
            if (hot.kernel != &TypedRun<Setter, E>) break;
            if (hot.hasLink && hot.link.expired()) {
                general = true;
                break;
            }
            hot.elapsed += deltas[hot.unscaled];
            const float local = static_cast<float>(hot.elapsed - hot.cycleOrigin);
            float p;
            if (local < hot.cycleLimit) {
                p = local * hot.inverseDuration;
                if (hot.backwards) p = 1.0f - p;
            } else {
                p = NextCycleProgress(entry);
                if (p < 0.0f) {
                    general = true;
                    break;
                }
            }
            // Inside a running cycle progress stays in [0, 1], so the curve needs no clamp.
            const float f = curves::Interior(E == Ease::Count ? hot.ease : E, p);
            const float* s = hot.startValue;
            const float* d = hot.change;
            // The setter ignores the components its type does not have, so their sums vanish.
            (*static_cast<Setter*>(hot.setter.Storage()))(s[0] + d[0] * f, s[1] + d[1] * f, s[2] + d[2] * f,
                                                          s[3] + d[3] * f);
        }
    } catch (...) {
        next = i;
        throw;
    }
    next = i;
}

/// The run kernels of the tweens whose setter is a `Setter`, by ease: the most used eases have
/// their own, every other one shares the kernel that looks the ease up.
template <typename Setter>
struct TypedKernels {
    static constexpr bool Own(Ease e) {
        return e == Ease::Linear || e == Ease::OutQuad || e == Ease::InOutQuad || e == Ease::InOutSine ||
               e == Ease::OutSine || e == Ease::OutBack;
    }
    template <std::size_t I>
    static constexpr FastKernel For() {
        constexpr Ease e = static_cast<Ease>(I);
        if constexpr (Own(e)) {
            return &TypedRun<Setter, e>;
        } else {
            return &TypedRun<Setter, Ease::Count>;
        }
    }
    template <std::size_t... I>
    static constexpr std::array<FastKernel, sizeof...(I)> Make(std::index_sequence<I...>) {
        return {For<I>()...};
    }
    static constexpr std::array<FastKernel, static_cast<std::size_t>(Ease::Count)> TABLE =
        Make(std::make_index_sequence<static_cast<std::size_t>(Ease::Count)>{});
};

}  // namespace engine::tween::detail
