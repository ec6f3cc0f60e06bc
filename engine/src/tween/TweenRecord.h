#pragma once
// One slot of the tween pool: a tween, a punch, a sequence or a call-back inside a sequence.

#include <cstdint>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween::detail {

enum class TweenKind : std::uint8_t { Free, Tweener, Punch, Sequence, Callback };

inline constexpr std::uint32_t NO_RECORD = 0xFFFFFFFFu;

struct TweenRecord {
    // Bumped whenever the record ends, so handles to it go stale; kept across reuse.
    std::uint32_t generation = 0;
    TweenKind kind = TweenKind::Free;
    // Ended, waiting to be cleaned up once no call-back of the manager is running.
    bool dead = false;
    bool started = false;
    // Inside a sequence: finished in the sequence's current cycle (a call-back: fired).
    bool completed = false;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    bool hasFrom = false;
    bool hasLink = false;
    bool paused = false;
    // A sequence: the next forward play includes its start time (call-backs at 0 fire).
    bool inclusiveStart = true;
    LoopType loopType = LoopType::Restart;
    std::uint8_t components = 0;

    int loops = 1;
    int vibrato = 0;
    float elasticity = 0.0f;
    float delay = 0.0f;
    // Seconds of one cycle; units per second until a speed-based tween starts.
    float duration = 0.0f;
    EaseFunction ease = nullptr;
    // Seconds since it started counting, delay included (top-level tweens only).
    double elapsed = 0.0;
    std::int64_t createdFrame = 0;

    float startValue[MAX_TWEEN_COMPONENTS]{};
    float endValue[MAX_TWEEN_COMPONENTS]{};
    float change[MAX_TWEEN_COMPONENTS]{};

    ValueGetter getter;
    ValueSetter setter;
    TweenCallback onComplete;  // a call-back item keeps its call-back here
    TweenCallback onKill;
    std::weak_ptr<const void> link;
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
