#pragma once
// Handles to tweens and sequences: settings, callbacks and control, safe after the tween ended.

#include <cstdint>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/util/InlineFunction.h"

namespace engine::tween {

namespace detail {
struct TweenRecord;
}

/// How a looping tween starts its next cycle: from the start again, or backwards.
enum class LoopType : std::uint8_t { Restart, Yoyo };

/// A tween's completion or kill call-back; its captures must fit in 48 bytes (it never allocates).
using TweenCallback = InlineFunction<void(), 48>;

/// Names one tween (or sequence) in the `TweenManager`. It holds {index, generation}: index 0 is
/// never handed out, so a default handle is "none", and a tween that has ended bumps its
/// generation, so the handle then reads as inactive and every call on it does nothing. Copy it
/// freely.
///
/// Settings apply to a tween that has not started yet; set them in the frame it is made (it
/// starts counting in the next frame). A tween placed in a sequence is driven by the sequence:
/// its own time setting and control calls are ignored.
class TweenHandle {
public:
    TweenHandle() = default;

    /// True from creation until it completes or is killed; also while delayed or paused.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;

    TweenHandle& SetEase(Ease ease);
    /// Seconds before it starts; counted once, not per loop. The start value is read when the
    /// delay has passed.
    TweenHandle& SetDelay(float seconds);
    /// Number of cycles, -1 for endless. Yoyo plays every second cycle backwards (the curve
    /// mirrored in time), so an even count ends where it began.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Reads the duration given at creation as units per second: the duration becomes the
    /// distance between start and end divided by it, fixed when the tween starts.
    TweenHandle& SetSpeedBased(bool speedBased = true);
    /// The end value given at creation is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    /// Runs on real time (`Time::UnscaledDeltaTime`) instead of game time, so it plays on while
    /// the time scale is 0.
    TweenHandle& SetUpdate(bool unscaledTime);
    /// Ties the tween to a life token (`Component::LifeToken`, `SceneObject::LifeToken`): once
    /// the token has expired the tween ends without touching its target and without call-backs.
    TweenHandle& SetLink(std::weak_ptr<const void> lifeToken);
    /// An identity for `TweenManager::Kill(target)`, usually the object animated.
    TweenHandle& SetTarget(const void* target);
    /// Called once when it completes (also when completed by `Complete` or `Kill(true)`).
    template <typename F>
    TweenHandle& OnComplete(F&& callback);
    /// Called once when it ends for any reason but an expired link, after `OnComplete`.
    template <typename F>
    TweenHandle& OnKill(F&& callback);
    /// Starts from `value` instead of the target's current value, and sets the target to it at
    /// once. The type must be the tween's value type.
    template <typename V>
    TweenHandle& From(V value);

    /// Ends the tween where it is (`complete` false) or at its end value (true).
    void Kill(bool complete = false);
    /// Jumps to the end and completes: to the end of the last cycle, or of the current cycle for
    /// an endless tween.
    void Complete();
    void Pause();
    void Play();

    std::uint32_t Index() const { return m_index; }
    std::uint32_t Generation() const { return m_generation; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    friend class TweenManager;
    TweenHandle(std::uint32_t index, std::uint32_t generation) : m_index(index), m_generation(generation) {}
    detail::TweenRecord* Record() const;

    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

/// A timeline of tweens and call-backs that plays as one tween (it can delay, loop, yoyo and
/// complete like one). Fill it in the frame it is made; it is fixed once it starts. Tweens put
/// in it must be fresh (not started, not in another sequence) and must end: an endless loop
/// counts as one cycle and speed-based timing is not available inside a sequence. Call-backs
/// fire when the play head passes them going forward. `Kill(target)` sees the sequence's own
/// target, not those of the tweens inside it.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    /// Places the tween at the current end of the sequence.
    Sequence& Append(TweenHandle tween);
    /// Places the tween at the start time of the item added last.
    Sequence& Join(TweenHandle tween);
    /// Places the tween at `atSeconds` from the start.
    Sequence& Insert(float atSeconds, TweenHandle tween);
    template <typename F>
    Sequence& AppendCallback(F&& callback);
    template <typename F>
    Sequence& InsertCallback(float atSeconds, F&& callback);
    /// Adds a pause of `seconds` at the current end.
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenManager;
    explicit Sequence(TweenHandle handle) : TweenHandle(handle) {}
};

}  // namespace engine::tween
