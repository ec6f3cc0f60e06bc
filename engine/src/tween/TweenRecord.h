#pragma once
// One slot of the tween pool: a tween, a punch, a sequence or a call-back inside a sequence.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenHot.h"

namespace engine::tween::detail {

enum class TweenKind : std::uint8_t { Free, Tweener, Punch, Sequence, Callback };

inline constexpr std::uint32_t NO_RECORD = 0xFFFFFFFFu;

struct TweenRecord {
    // Bumped whenever the record ends, so handles to it go stale; kept across reuse (and copied
    // into `hot`).
    std::uint32_t generation = 0;
    TweenKind kind = TweenKind::Free;
    // The part the update reads every frame, in a dense array of its own; never changes.
    TweenHot* hot = nullptr;

    // Seconds before it starts, counted once.
    double delay = 0.0;
    // Seconds of one cycle; units per second until a speed-based tween starts.
    float duration = 0.0f;
    int loops = 1;
    // Seconds of all cycles, infinite when endless; known once started.
    double total = 0.0;
    // The run kernels made for this tween's setter type, by ease, if any.
    const FastKernel* typedKernels = nullptr;

    // ---- the rest ----

    // Ended, waiting to be cleaned up once no call-back of the manager is running.
    bool dead = false;
    bool started = false;
    // Inside a sequence: finished in the sequence's current cycle (a call-back: fired).
    bool completed = false;
    bool speedBased = false;
    bool relative = false;
    bool hasFrom = false;
    bool paused = false;
    // A sequence: the next forward play includes its start time (call-backs at 0 fire).
    bool inclusiveStart = true;
    LoopType loopType = LoopType::Restart;
    int vibrato = 0;
    float elasticity = 0.0f;
    std::int64_t createdFrame = 0;
    float endValue[MAX_TWEEN_COMPONENTS]{};

    ValueGetter getter;
    TweenCallback onComplete;  // a call-back item keeps its call-back here
    TweenCallback onKill;
    const void* target = nullptr;

    // Sequence tree: children in insertion order, linked both ways.
    std::uint32_t parent = NO_RECORD;
    std::uint32_t firstChild = NO_RECORD;
    std::uint32_t lastChild = NO_RECORD;
    std::uint32_t nextSibling = NO_RECORD;
    std::uint32_t prevSibling = NO_RECORD;
    double startInParent = 0.0;
    // A sequence: where Join places the next item, and the end of its appended intervals.
    double lastInsert = 0.0;
    double intervalEnd = 0.0;
    // A sequence's play head: its cycle and position in it.
    std::int64_t cycle = 0;
    double position = 0.0;
};

}  // namespace engine::tween::detail
