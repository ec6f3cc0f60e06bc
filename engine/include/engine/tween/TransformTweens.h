#pragma once
// Tweens of a transform's position and scale, tied to the life of its scene object.

#include "engine/math/Vec.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

// Every tween made here has the transform as its target (for `DOKill` and
// `TweenManager::Kill`) and its object's life token as its link, so a tween of an object that
// is destroyed ends without touching it. Fades and colours use `To` on the component that has
// the colour.

/// Moves the world position to `end`.
inline TweenHandle DOMove(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return To([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration)
        .SetTarget(t)
        .SetLink(t->LifeToken());
}

/// Moves the local position (relative to the parent) to `end`.
inline TweenHandle DOLocalMove(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return To([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end, duration)
        .SetTarget(t)
        .SetLink(t->LifeToken());
}

/// Scales the local scale to `end`.
inline TweenHandle DOScale(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return To([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration)
        .SetTarget(t)
        .SetLink(t->LifeToken());
}

/// Scales the local scale to `end` on all three axes.
inline TweenHandle DOScale(Transform& transform, float end, float duration) {
    return DOScale(transform, Vec3(end, end, end), duration);
}

/// Punches the local scale by `punch` and brings it back (see `TweenManager::Punch`).
inline TweenHandle DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f) {
    Transform* t = &transform;
    return Punch([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, punch, duration, vibrato,
                 elasticity)
        .SetTarget(t)
        .SetLink(t->LifeToken());
}

/// Punches the local position by `punch` and brings it back.
inline TweenHandle DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.0f) {
    Transform* t = &transform;
    return Punch([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, punch, duration, vibrato,
                 elasticity)
        .SetTarget(t)
        .SetLink(t->LifeToken());
}

/// Ends every tween whose target is the transform; answers how many.
inline int DOKill(Transform& transform, bool complete = false) {
    return TweenManager::Instance().Kill(&transform, complete);
}

}  // namespace engine::tween
