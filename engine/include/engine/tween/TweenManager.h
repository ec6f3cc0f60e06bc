#pragma once
// Makes, advances and ends every tween: value animations on a property, punches and sequences.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/detail/TweenHot.h"
#include "engine/util/InlineFunction.h"

namespace engine::tween {

/// The process-wide tween runner, used on the main thread only.
///
/// A tween animates one property through a getter and a setter (callables whose captures fit
/// in 32 bytes, such as a pointer to the object) from its value when the tween starts to an end
/// value. Tweens live in a pool: after `SetCapacity(n)` making, playing and ending up to n
/// tweens at a time allocates nothing. Past n the pool grows by another block, with a warning.
///
/// Timing: a tween made during a frame starts counting in the next `Update` (like a routine's
/// wait, it measures from the frame it was made in). `Update` adds the frame's `DeltaTime`
/// (or `UnscaledDeltaTime`) to each tween; a tween within 10 microseconds of its end counts as
/// ended, and its last value is the exact end value (the start value after an even number of
/// yoyo cycles, and after a punch). The default ease is `OutQuad`; punches default to `Linear`.
///
/// Call-backs may make, kill and complete tweens, the running one included. An exception thrown
/// by a call-back is logged and rethrown once the manager's call (`Update`, `Kill`, ...) has
/// finished its work.
class TweenManager {
public:
    static TweenManager& Instance();

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Reserves room for `tweens` tweens at a time (sequences and the tweens and call-backs in
    /// them count one each). Never shrinks.
    void SetCapacity(std::size_t tweens);
    std::size_t Capacity() const;
    /// Tweens in use: playing, delayed, paused or inside a sequence.
    std::size_t ActiveCount() const;
    /// How often the pool had to grow past a capacity it already had.
    std::size_t GrowthCount() const;

    /// Tweens the property from its current value to `end` over `duration` seconds.
    template <typename V, typename Getter, typename Setter>
    TweenHandle To(Getter&& getter, Setter&& setter, V end, float duration);
    /// A damped oscillation of the property around its start value (see `PunchOffset`), that
    /// ends back at the start value.
    template <typename V, typename Getter, typename Setter>
    TweenHandle Punch(Getter&& getter, Setter&& setter, V punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
    /// An empty sequence.
    Sequence CreateSequence();

    /// Advances every tween by this frame's time. Called once per frame by the frame loop.
    void Update();
    /// Ends every tween; answers how many.
    int KillAll(bool complete = false);
    /// Ends the tweens and sequences whose target is `target`; answers how many.
    int Kill(const void* target, bool complete = false);
    /// Drops every tween without call-backs. For tests and a fresh run; the capacity stays.
    void Reset();

private:
    friend class TweenHandle;
    friend class Sequence;
    class Impl;

    static TweenHandle MakeHandle(std::uint32_t index, std::uint32_t generation);
    TweenHandle Create(bool punch, int components, detail::ValueGetter getter, detail::ValueSetter setter,
                       const detail::FastKernel* kernels, const float* value, float duration, int vibrato,
                       float elasticity);
    void SetFrom(TweenHandle handle, int components, const float* value);
    void SetOnComplete(TweenHandle handle, TweenCallback callback);
    void SetOnKill(TweenHandle handle, TweenCallback callback);
    void InsertCallback(Sequence sequence, float atSeconds, bool append, TweenCallback callback);

    std::unique_ptr<Impl> m_impl;
};

/// Shorthands for the manager's instance.
template <typename V, typename Getter, typename Setter>
TweenHandle To(Getter&& getter, Setter&& setter, V end, float duration) {
    return TweenManager::Instance().To(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
}
template <typename V, typename Getter, typename Setter>
TweenHandle Punch(Getter&& getter, Setter&& setter, V punch, float duration, int vibrato = 10,
                  float elasticity = 1.0f) {
    return TweenManager::Instance().Punch(std::forward<Getter>(getter), std::forward<Setter>(setter), punch, duration,
                                          vibrato, elasticity);
}
inline Sequence CreateSequence() { return TweenManager::Instance().CreateSequence(); }

// ---- template definitions ----

template <typename V, typename Getter, typename Setter>
TweenHandle TweenManager::To(Getter&& getter, Setter&& setter, V end, float duration) {
    using Traits = TweenValue<V>;
    float value[MAX_TWEEN_COMPONENTS];
    Traits::Store(end, value);
    auto set = [set = std::forward<Setter>(setter)](float a, float b, float c, float d) mutable {
        set(Traits::Make(a, b, c, d));
    };
    return Create(
        false, Traits::COMPONENTS,
        [get = std::forward<Getter>(getter)](float* out) mutable { Traits::Store(static_cast<V>(get()), out); },
        std::move(set), detail::TypedKernels<decltype(set)>::TABLE.data(), value, duration, 0, 0.0f);
}

template <typename V, typename Getter, typename Setter>
TweenHandle TweenManager::Punch(Getter&& getter, Setter&& setter, V punch, float duration, int vibrato,
                                float elasticity) {
    using Traits = TweenValue<V>;
    float value[MAX_TWEEN_COMPONENTS];
    Traits::Store(punch, value);
    return Create(
        true, Traits::COMPONENTS,
        [get = std::forward<Getter>(getter)](float* out) mutable { Traits::Store(static_cast<V>(get()), out); },
        [set = std::forward<Setter>(setter)](float a, float b, float c, float d) mutable {
            set(Traits::Make(a, b, c, d));
        },
        nullptr, value, duration, vibrato, elasticity);
}

template <typename F>
TweenHandle& TweenHandle::OnComplete(F&& callback) {
    TweenManager::Instance().SetOnComplete(*this, TweenCallback(std::forward<F>(callback)));
    return *this;
}

template <typename F>
TweenHandle& TweenHandle::OnKill(F&& callback) {
    TweenManager::Instance().SetOnKill(*this, TweenCallback(std::forward<F>(callback)));
    return *this;
}

template <typename V>
TweenHandle& TweenHandle::From(V value) {
    float components[MAX_TWEEN_COMPONENTS];
    TweenValue<V>::Store(value, components);
    TweenManager::Instance().SetFrom(*this, TweenValue<V>::COMPONENTS, components);
    return *this;
}

template <typename F>
Sequence& Sequence::AppendCallback(F&& callback) {
    TweenManager::Instance().InsertCallback(*this, 0.0f, true, TweenCallback(std::forward<F>(callback)));
    return *this;
}

template <typename F>
Sequence& Sequence::InsertCallback(float atSeconds, F&& callback) {
    TweenManager::Instance().InsertCallback(*this, atSeconds, false, TweenCallback(std::forward<F>(callback)));
    return *this;
}

}  // namespace engine::tween
