/*
 * Relays the stop of the particle system on the same object as a signal of its own, which
 * PoolableParticleSystem answers by recycling the effect.
 */
#include "game/vfx/PoolableParticleSystemStopTrigger.h"

#include <utility>

namespace game {

void PoolableParticleSystemStopTrigger::Awake() {
    engine::ParticleSystem* system = GetComponent<engine::ParticleSystem>();
    if (system == nullptr) return;
    _particleSystem = system;
    // Edits a copy of the current settings, so everything but the stop action is kept.
    engine::ParticleSystemSettings settings = system->Settings();
    settings.stopAction = engine::ParticleStopAction::Callback;
    system->SetSettings(std::move(settings));
    _connection = system->Stopped().Subscribe([this] { OnParticleSystemStopped(); });
}

void PoolableParticleSystemStopTrigger::OnParticleSystemStopped() {
    if (_stopped.Count() > 0) _stopped.Emit();
}

}  // namespace game
