#include "game/life/EnergyService.h"

#include <limits>

#include "engine/log/Log.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/EnergyChangedEvent.h"
#include "qmodules/events/EventBus.h"

namespace game {

EnergyService::EnergyService(const IConfigService& configService) {
    const ConfigData* config = configService.ConfigData();
    const Settings* settings = config != nullptr ? config->Settings() : nullptr;
    if (settings == nullptr) {
        engine::log::Error("energy: the configuration has no settings record, so the run starts without energy");
        ChangeEnergyAmount(0);
        return;
    }
    ChangeEnergyAmount(settings->initialEnergy);
}

void EnergyService::ChangeEnergyAmount(std::int32_t delta) {
    const std::int64_t changed = static_cast<std::int64_t>(_energyAmount) + delta;
    if (changed < 0) {
        _energyAmount = 0;
        return;
    }
    // Refills have no upper bound; a balance at the top of the range stays there instead of
    // wrapping round to a negative one that no generator could ever spend.
    _energyAmount = changed > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                                       : static_cast<std::int32_t>(changed);
    qmodules::events::EventBus::singleton().Send(EnergyChangedEvent(_energyAmount));
}

}  // namespace game
