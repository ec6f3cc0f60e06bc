#pragma once
// The energy on screen: balance, countdown to the next automatic refill, and the refill button.

#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Connection.h"
#include "qmodules/config/Duration.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EnergyChangedEvent;
class EnergyService;
class IConfigService;

/// Shows the energy balance and refills it: `refillEnergyAmount` every refill interval of game
/// time (so the countdown stands still under a popup), `refillBigAmountOfEnergyButton` at once
/// on each press of the refill button, which also restarts the countdown.
class EnergyController : public engine::Component {
public:
    struct References {
        engine::Ref<engine::ui::Text> timerText;
        engine::Ref<engine::ui::Text> energyAmountText;
        engine::Ref<engine::ui::Button> refillEnergyButton;
        EnergyService* energyService = nullptr;
        const IConfigService* configService = nullptr;
    };

    explicit EnergyController(References references);

    /// Whole seconds left until the next automatic refill.
    std::int32_t CurrentSeconds() const { return _currentSeconds; }

    void OnEnergyChangedEvent(const EnergyChangedEvent& e);
    void OnRefillEnergyButtonClick();

protected:
    void Start() override;

private:
    engine::Routine RefillRoutine();
    std::int32_t CooldownSeconds() const;
    void WriteTimerText();

    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::ui::Text> _energyAmountText;
    engine::Ref<engine::ui::Button> _refillEnergyButton;
    EnergyService* _energyService = nullptr;
    const IConfigService* _configService = nullptr;
    qmodules::config::Duration _cooldownDuration;
    std::int32_t _currentSeconds = 0;
    qmodules::events::Subscription _energyChanged;
    engine::Connection _refillClicked;
};

}  // namespace game
