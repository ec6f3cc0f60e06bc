/*
 * Starts a fresh run by resetting the run's services in place and then loading the game scene. A
 * service that is not registered is skipped, except the level loader, without which the run cannot
 * begin.
 */
#include "game/startup/NewRun.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyService.h"
#include "game/life/GameActionsService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/scenes/GameScene.h"
#include "game/startup/LevelLoadingService.h"
#include "game/startup/ServiceLocator.h"

namespace game {

bool NewRun() {
    if (auto* gameActions = ServiceLocator::Get<GameActionsService>()) gameActions->ResetForNewRun();
    if (auto* needsAndEvents = ServiceLocator::Get<NeedsAndEventsService>()) needsAndEvents->ResetForNewRun();

    // Energy and coins are set through their services' own changes, so anyone still listening
    // sees the start values as an ordinary change.
    if (auto* energy = ServiceLocator::Get<EnergyService>()) {
        const auto* config = ServiceLocator::Get<IConfigService>();
        // Start energy falls back to 0 when the service, its data or its settings are missing, and
        // a negative setting is raised to 0.
        const Settings* settings =
            config != nullptr && config->ConfigData() != nullptr ? config->ConfigData()->Settings() : nullptr;
        const std::int32_t initial = settings != nullptr ? std::max(0, settings->initialEnergy) : 0;
        // The service takes a difference, not a target: with 30 now and 100 wanted, it is given
        // +70.
        energy->ChangeEnergyAmount(initial - energy->EnergyAmount());
    }
    if (auto* currency = ServiceLocator::Get<CurrencyService>()) {
        currency->ChangeCurrencyAmount(Currency::Coins,
                                       CurrencyService::INITIAL_COINS - currency->GetCurrencyAmount(Currency::Coins));
    }

    auto* levels = ServiceLocator::Get<LevelLoadingService>();
    // The resets above have already happened when this returns false.
    if (levels == nullptr) {
        engine::log::Error("new run: the level-loading service is missing; the game scene is not reloaded");
        return false;
    }
    engine::log::Info("new run: services reset, loading the game scene");
    return levels->LoadLevel(GAME_SCENE_NAME);
}

}  // namespace game
