/*
 * Builds the analytics module from its settings, the trackers those settings name and the answers
 * of the consent flow. The constructor works in a fixed order: load the settings, turn tracker
 * names into objects, then move settings and dependencies into the module. A failed load ends it
 * before the module is initialised, though the gameplay tracker has already been made.
 */
#include "game/analytics/AnalyticsService.h"

#include "engine/log/Log.h"
#include "game/analytics/GameplayTracker.h"
#include "game/consent/UserConsentService.h"
#include "qmodules/analytics/AnalyticsModuleTracker.h"
#include "qmodules/config/GameConfigurationTracker.h"
#include "qmodules/consent/UserConsentTracker.h"

namespace game {

using namespace qmodules::analytics;

AnalyticsService::AnalyticsService(UserConsentService* consent,
                                   std::shared_ptr<qmodules::config::GameConfigurationTracker> configurationTracker)
    : _gameplay(std::make_shared<GameplayTracker>()) {
    std::string error;
    auto settings = AnalyticsModuleSettings::Load(&error);
    if (!settings) {
        engine::log::Error("analytics: {}; analytics stays off", error);
        return;
    }
    std::vector<std::string> problems;
    settings->ResolveTrackers(
        [&](const std::string& name) -> std::shared_ptr<AScriptableTracker<>> {
            if (name == "AnalyticsModuleTracker") return std::make_shared<AnalyticsModuleTracker>();
            if (name == "GameConfigurationTracker") return configurationTracker;
            // Without a consent service this name falls through to the null at the end, the same
            // answer an unknown name gets.
            if (name == "UserConsentTracker" && consent != nullptr) return consent->Module().tracker();
            if (name == "GameplayTracker") return _gameplay;
            return nullptr;
        },
        problems);
    for (const auto& problem : problems)
        engine::log::Error("analytics settings: {}; that tracker is left out", problem);

    AnalyticsModule::Dependencies dependencies;
    if (consent != nullptr) {
        auto& module = consent->Module();
        // Both functions hold a reference to the consent module and ask it when called, not here,
        // so that module must outlive their use.
        dependencies.advertisingIdentifier = [&module] { return module.advertisingIdentifier().GetAsync(); };
        dependencies.deliveryAllowed = [&module] { return module.legalTerms().consent(); };
    } else {
        // Without the consent flow nothing was accepted, so nothing may leave.
        dependencies.deliveryAllowed = [] { return false; };
    }
    _module = &AnalyticsModule::Initialize(std::move(*settings), std::move(dependencies));
}

AnalyticsService::~AnalyticsService() = default;

}  // namespace game
