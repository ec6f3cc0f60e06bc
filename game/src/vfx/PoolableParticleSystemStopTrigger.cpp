#include "game/vfx/PoolableParticleSystemStopTrigger.h"

#include <utility>

namespace game {

void PoolableParticleSystemStopTrigger::Awake() {
    engine::ParticleSystem* system = GetComponent<engine::ParticleSystem>();
    if (system == nullptr) return;
    _particleSystem = system;
    engine::ParticleSystemSettings settings = system->Settings();
    settings.stopAction = engine::ParticleStopAction::Callback;
    system->SetSettings(std::move(settings));
    _connection = system->Stopped().Connect([this] { OnParticleSystemStopped(); });
}

void PoolableParticleSystemStopTrigger::OnDestroy() {
    if (engine::ParticleSystem* system = _particleSystem.Get()) system->Stopped().Disconnect(_connection);
}

void PoolableParticleSystemStopTrigger::OnParticleSystemStopped() {
    if (_stopped.Count() > 0) _stopped.Emit();
}

}  // namespace game
