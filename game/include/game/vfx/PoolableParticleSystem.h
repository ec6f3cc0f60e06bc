#pragma once
// A particle effect that goes back to the object pool by itself once it has played.

#include "engine/math/Vec.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/util/Connection.h"
#include "engine/util/Signal.h"
#include "game/vfx/PoolableParticleSystemStopTrigger.h"
#include "qmodules/pool/PoolableComponent.h"

namespace game {

/// The root of a pooled effect: while it is enabled, a stop of its particle system (reported by
/// its stop trigger) returns it to the pool. Its systems (the root's and any below it)
/// are played together by `Play`; the root's system should be the longest-lived, since its stop
/// ends the effect.
class PoolableParticleSystem : public qmodules::objectmanager::PoolableComponent {
public:
    /// The trigger; when none is given, the one on the same object is taken when it wakes.
    explicit PoolableParticleSystem(engine::Ref<PoolableParticleSystemStopTrigger> trigger = nullptr)
        : m_poolableParticleSystemStopTrigger(std::move(trigger)) {}

    /// Moves the effect to the world position and plays every system of it from the start.
    void Play(engine::Vec3 worldPosition);
    void OnStopped();

protected:
    void Awake() override;

private:
    engine::Ref<PoolableParticleSystemStopTrigger> m_poolableParticleSystemStopTrigger;
    engine::Connection m_connection;
};

}  // namespace game
