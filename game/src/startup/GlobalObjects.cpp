#include "game/startup/GlobalObjects.h"

#include <stdexcept>

#include "engine/assets/SettingsAsset.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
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
#include "game/startup/ServiceLocator.h"
#include "game/startup/TimeScaleService.h"

namespace game {

GlobalObjects::GlobalObjects(References references)
    : _offlineConfigDataLoader(std::move(references.offlineConfigDataLoader)),
      _gridSettings(std::move(references.gridSettings)),
      _gridElementsSettings(std::move(references.gridElementsSettings)),
      _eventSettings(std::move(references.eventSettings)),
      _badgeSettings(std::move(references.badgeSettings)),
      _statSettings(std::move(references.statSettings)),
      _preloadedConfigData(std::move(references.preloadedConfigData)) {}

void GlobalObjects::Awake() {
    engine::DontDestroyOnLoad(Object());
    SetupServices();
}

template <typename Key, typename Service>
Service& GlobalObjects::Register(const char* name, std::unique_ptr<Service> service) {
    Service& registered = *service;
    ServiceLocator::Add<Key>(std::move(service));
    _registeredServices.emplace_back(name);
    engine::log::Info("service {}: {}", _registeredServices.size(), name);
    return registered;
}

void GlobalObjects::SetupServices() {
    if (_servicesBuilt) return;
    _servicesBuilt = true;

    // The order is part of the contract: every service finds the ones it needs already
    // registered, and services that listen on the bus register in this order. The consent flow
    // starts first, before anything could report a player's data.
    Register<UserConsentService>("UserConsentService", std::make_unique<UserConsentService>());
    auto& config = Register<IConfigService>(
        "ConfigService", _preloadedConfigData ? std::make_unique<ConfigService>(std::move(_preloadedConfigData))
                                              : std::make_unique<ConfigService>(*_offlineConfigDataLoader));
    if (!config.IsLoaded()) {
        _startupError = config.LoadError() ? config.LoadError()->message : "the configuration could not be loaded";
        return;
    }
    Register<LevelLoadingService>("LevelLoadingService", std::make_unique<LevelLoadingService>());
    Register<TimeScaleService>("TimeScaleService", std::make_unique<TimeScaleService>());
    Register<CurrencyService>("CurrencyService", std::make_unique<CurrencyService>(&config));
    Register<EnergyService>("EnergyService", std::make_unique<EnergyService>(config));
    Register<AnalyticsService>(
        "AnalyticsService",
        std::make_unique<AnalyticsService>(ServiceLocator::Get<UserConsentService>(),
                                           _offlineConfigDataLoader ? _offlineConfigDataLoader->tracker() : nullptr));
    Register<LocalGameSettingsService>("LocalGameSettingsService", std::make_unique<LocalGameSettingsService>(
                                                                       _gridSettings, _gridElementsSettings,
                                                                       _eventSettings, _badgeSettings, _statSettings));
    auto& gameActions =
        Register<GameActionsService>("GameActionsService", std::make_unique<GameActionsService>(config));
    Register<MergeGridService>("MergeGridService", std::make_unique<MergeGridService>(config, &gameActions));
    Register<NeedsAndEventsService>("NeedsAndEventsService",
                                    std::make_unique<NeedsAndEventsService>(config, gameActions));
}

namespace {

template <typename T>
std::shared_ptr<const T> LoadAsset(const char* path) {
    auto loaded = engine::LoadSettingsAsset<T>(path);
    if (!loaded) throw std::runtime_error(loaded.Error());
    return std::make_shared<const T>(std::move(loaded).Value());
}

}  // namespace

void RegisterGlobalObjectsTemplate(std::unique_ptr<game::ConfigData> preloadedConfigData) {
    auto preloaded = std::make_shared<std::unique_ptr<game::ConfigData>>(std::move(preloadedConfigData));
    engine::TemplateRegistry::Instance().Register("GlobalObjects", [preloaded](engine::SceneObject& root) {
        GlobalObjects::References references;
        references.preloadedConfigData = std::move(*preloaded);
        references.offlineConfigDataLoader = std::make_shared<qmodules::config::OfflineConfigDataLoader>();
        references.gridSettings = LoadAsset<GridSettings>("Settings/GridSettings");
        references.gridElementsSettings = LoadAsset<GridElementsSettings>("Settings/GridElementsSettings");
        references.eventSettings = LoadAsset<EventSettings>("Settings/EventSettings");
        references.badgeSettings = LoadAsset<BadgeSettings>("Settings/BadgeSettings");
        references.statSettings = LoadAsset<StatSettings>("Settings/StatSettings");
        root.AddComponent<GlobalObjects>(std::move(references));
    });
}

}  // namespace game
