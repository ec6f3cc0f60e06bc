#pragma once
// Tells whoever listens that the particle system on its object has stopped.

#include "engine/scene/Component.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/util/Connection.h"
#include "engine/util/Signal.h"

namespace game {

/// Sits beside a particle system. It sets the system's stop action to report its stop, and
/// raises `Stopped` each time the system has stopped (emission over, last particle gone).
class PoolableParticleSystemStopTrigger : public engine::Component {
public:
    engine::Signal<>& Stopped() { return _stopped; }

protected:
    void Awake() override;

private:
    void OnParticleSystemStopped();

    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Connection _connection;
    engine::Signal<> _stopped;
};

}  // namespace game
