/*
 * Counts down whole seconds to the next energy refill, shows the time and the energy amount, and
 * handles the button that grants a larger refill. Start copies the cooldown from the settings and
 * launches the routine that ticks once a second. The routine and the button share _currentSeconds,
 * so a click also puts off the next timed refill. The amount label follows EnergyChangedEvent
 * rather than the code that asks for the change.
 */
#include "game/ui/hud/EnergyController.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/EnergyChangedEvent.h"
#include "game/life/EnergyRefilledEvent.h"
#include "game/life/EnergyService.h"
#include "qmodules/events/EventBus.h"

namespace game {
namespace {

// Gives null when either the service or its data is missing, so callers need one check.
const Settings* RunSettings(const IConfigService* configService) {
    const ConfigData* config = configService != nullptr ? configService->ConfigData() : nullptr;
    return config != nullptr ? config->Settings() : nullptr;
}

}  // namespace

EnergyController::EnergyController(References references)
    : _timerText(std::move(references.timerText)),
      _energyAmountText(std::move(references.energyAmountText)),
      _refillEnergyButton(std::move(references.refillEnergyButton)),
      _energyService(references.energyService),
      _configService(references.configService) {}

// An interval of 30.9 seconds gives 30, and one of 0.5 gives 0.
std::int32_t EnergyController::CooldownSeconds() const {
    // Whole seconds, the fraction dropped; an interval past the 32-bit range counts as the largest.
    const double seconds = std::floor(static_cast<double>(_cooldownDuration.secondsValue));
    // Written as a negated test so that NaN also gives 0; it would pass through a plain "<= 0"
    // check and reach the cast.
    if (!(seconds > 0.0)) return 0;
    // Converting a double outside the 32-bit range is undefined behaviour, so the limit has to be
    // checked before the cast.
    if (seconds >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(seconds);
}

void EnergyController::Start() {
    _energyChanged = qmodules::events::EventBus::singleton().Subscribe(
        qmodules::events::MakeCallback<&EnergyController::OnEnergyChangedEvent>(this));
    // Connected before the settings check, so the button stays wired even if the countdown never
    // starts; its handler makes its own checks.
    if (auto* button = _refillEnergyButton.Get()) {
        _refillClicked = button->OnClick().Subscribe([this] { OnRefillEnergyButtonClick(); });
    }

    const Settings* settings = RunSettings(_configService);
    if (settings == nullptr || _energyService == nullptr) {
        // Without the settings record there is no interval to count down and nothing to refill by.
        engine::log::Error("energy display: {} is missing; the countdown does not run",
                           _energyService == nullptr ? "the energy service" : "the configuration's settings record");
        if (auto* text = _energyAmountText.Get(); text != nullptr && _energyService != nullptr) {
            text->SetText(std::to_string(_energyService->EnergyAmount()));
        }
        return;
    }
    // The cooldown is read once here, whereas the refill amounts are looked up at each refill.
    _cooldownDuration = settings->refillEnergyCooldownTime;
    _currentSeconds = CooldownSeconds();
    WriteTimerText();
    if (auto* text = _energyAmountText.Get()) text->SetText(std::to_string(_energyService->EnergyAmount()));
    StartRoutine(RefillRoutine());
}

engine::Routine EnergyController::RefillRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{1.0f};
        _currentSeconds -= 1;
        // With a cooldown of 3 the label runs 3, 2, 1 and back to 3, because the reset comes
        // before the text is written. A cooldown of 0 refills on every tick.
        if (_currentSeconds <= 0) {
            const Settings* settings = RunSettings(_configService);
            if (settings != nullptr && _energyService != nullptr) {
                _energyService->ChangeEnergyAmount(settings->refillEnergyAmount);
            }
            // Restarts the count even when no energy could be given.
            _currentSeconds = CooldownSeconds();
        }
        WriteTimerText();
    }
}

void EnergyController::WriteTimerText() {
    if (auto* text = _timerText.Get()) text->SetText(std::to_string(_currentSeconds) + " sec");
}

void EnergyController::OnEnergyChangedEvent(const EnergyChangedEvent& e) {
    if (auto* text = _energyAmountText.Get()) text->SetText(std::to_string(e.Amount()));
}

void EnergyController::OnRefillEnergyButtonClick() {
    // The timer label is not written here; the routine does that on its next tick, after taking
    // off one second.
    _currentSeconds = CooldownSeconds();
    const Settings* settings = RunSettings(_configService);
    if (settings != nullptr && _energyService != nullptr) {
        _energyService->ChangeEnergyAmount(settings->refillBigAmountOfEnergyButton);
        qmodules::events::EventBus::singleton().Send(EnergyRefilledEvent(settings->refillBigAmountOfEnergyButton));
    }
}

}  // namespace game
