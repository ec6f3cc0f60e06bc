/*
 * Owns the game's services and ends them in the reverse of the order in which GlobalObjects
 * registers them, so a service goes before the ones it was built from.
 */
#include "game/startup/GameServices.h"

#include "engine/log/Log.h"
#include "game/analytics/AnalyticsService.h"
#include "game/board/MergeGridService.h"
#include "game/config/ConfigService.h"
#include "game/consent/UserConsentService.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyService.h"
#include "game/life/GameActionsService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/startup/LevelLoadingService.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/TimeScaleService.h"

namespace game {
namespace {

// Empty slots are normal: start-up stops early when the configuration fails to load. The log line
// follows reset, so it appears once the destructor has finished.
template <typename Service>
void End(std::unique_ptr<Service>& service, const char* name) {
    if (service == nullptr) return;
    service.reset();
    engine::log::Debug("service ended: {}", name);
}

}  // namespace

GameServices::GameServices() = default;

GameServices::~GameServices() {
    // Spelled out, newest first, so that the log shows the order a reader can check.
    End(needsAndEvents, "NeedsAndEventsService");
    // Was given a pointer to the GameActionsService, so it has to end before that one.
    End(mergeGrid, "MergeGridService");
    End(gameActions, "GameActionsService");
    End(localGameSettings, "LocalGameSettingsService");
    End(analytics, "AnalyticsService");
    End(energy, "EnergyService");
    End(currency, "CurrencyService");
    End(timeScale, "TimeScaleService");
    End(levelLoading, "LevelLoadingService");
    // The configuration was handed to several services above, which are gone by now.
    End(config, "ConfigService");
    End(userConsent, "UserConsentService");
}

}  // namespace game
