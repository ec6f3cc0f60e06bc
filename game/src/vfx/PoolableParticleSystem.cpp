#include "game/vfx/PoolableParticleSystem.h"

#include "engine/scene/SceneObject.h"
#include "qmodules/pool/ObjectPool.h"

namespace game {

void PoolableParticleSystem::Awake() {
    if (!m_poolableParticleSystemStopTrigger) {
        m_poolableParticleSystemStopTrigger = GetComponent<PoolableParticleSystemStopTrigger>();
    }
}

void PoolableParticleSystem::OnEnable() {
    if (auto* trigger = m_poolableParticleSystemStopTrigger.Get()) {
        m_connection = trigger->Stopped().Connect([this] { OnStopped(); });
    }
}

void PoolableParticleSystem::OnDisable() {
    if (auto* trigger = m_poolableParticleSystemStopTrigger.Get()) trigger->Stopped().Disconnect(m_connection);
    m_connection = 0;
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
