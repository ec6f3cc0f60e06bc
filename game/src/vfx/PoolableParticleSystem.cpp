#include "game/vfx/PoolableParticleSystem.h"

#include "engine/scene/SceneObject.h"
#include "qmodules/pool/ObjectPool.h"

namespace game {

void PoolableParticleSystem::Awake() {
    if (!m_poolableParticleSystemStopTrigger) {
        m_poolableParticleSystemStopTrigger = GetComponent<PoolableParticleSystemStopTrigger>();
    }
    // Connected once for its whole life and heeded only while enabled: the same as connecting on
    // every enable, without a connection made each time the pool hands it out.
    if (auto* trigger = m_poolableParticleSystemStopTrigger.Get()) {
        m_connection = trigger->Stopped().Subscribe([this] {
            if (IsActiveAndEnabled()) OnStopped();
        });
    }
}

void PoolableParticleSystem::Play(engine::Vec3 worldPosition) {
    GetTransform().SetPosition(worldPosition);
    for (engine::ParticleSystem* system : Object().GetComponentsInChildren<engine::ParticleSystem>()) {
        system->Clear();
        system->Play();
    }
}

void PoolableParticleSystem::OnStopped() { qmodules::objectmanager::ObjectPool::Recycle(this); }

}  // namespace game
