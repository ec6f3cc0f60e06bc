/*
 * Builds the game's services when the start-up object awakes, and registers the template that
 * creates this object. The template loads the settings assets and passes them in as References;
 * Awake then makes the object persistent and runs SetupServices. That creates the services in a
 * fixed order, stores each in the shared GameServices and publishes it in ServiceLocator for later
 * ones to find. If the configuration does not load, the sequence stops there and the reason is
 * kept as the start-up error.
 */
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
#include "game/settings/BadgeSettings.h"
#include "game/settings/EventSettings.h"
#include "game/settings/GridElementsSettings.h"
#include "game/settings/GridSettings.h"
#include "game/settings/StatSettings.h"
#include "game/startup/GameServices.h"
#include "game/startup/LevelLoadingService.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/startup/TimeScaleService.h"
#include "qmodules/config/OfflineConfigDataLoader.h"

namespace game {

GlobalObjects::GlobalObjects(References references)
    : _offlineConfigDataLoader(std::move(references.offlineConfigDataLoader)),
      _gridSettings(std::move(references.gridSettings)),
      _gridElementsSettings(std::move(references.gridElementsSettings)),
      _eventSettings(std::move(references.eventSettings)),
      _badgeSettings(std::move(references.badgeSettings)),
      _statSettings(std::move(references.statSettings)),
      _preloadedConfigData(std::move(references.preloadedConfigData)) {}

GlobalObjects::~GlobalObjects() = default;

void GlobalObjects::Awake() {
    // Done before the services are built, so the object already outlives scene changes when they
    // start.
    engine::DontDestroyOnLoad(Object());
    SetupServices();
}

// GameServices owns the service through its slot, while the locator receives a reference to it.
// The slot must be filled first, because Provide dereferences it. Key is the type used for lookups
// and may be an interface, as with IConfigService, while the slot holds the concrete class.
template <typename Key, typename Service>
Service& GlobalObjects::Register(const char* name, std::unique_ptr<Service>& slot, std::unique_ptr<Service> service) {
    slot = std::move(service);
    ServiceLocator::Provide<Key>(*slot);
    _registeredServices.emplace_back(name);
    // The size is read after the append, so the first service is logged as number 1.
    engine::log::Info("service {}: {}", _registeredServices.size(), name);
    return *slot;
}

void GlobalObjects::SetupServices() {
    if (_servicesBuilt) return;
    // Set before any work, so a second call does nothing even when the first one stopped early.
    _servicesBuilt = true;
    if (ServiceLocator::Exists<GameServices>()) {
        engine::log::Warn("start-up: the game's services exist already; this start-up object builds none");
        return;
    }
    // Listed before the services it owns, so that clearing the registry drops their lookups
    // before it ends them.
    auto owned = std::make_unique<GameServices>();
    // Taken before the pointer is moved into the registry. Moving a unique_ptr passes on ownership
    // but leaves the object where it is, so the reference stays valid.
    GameServices& services = *owned;
    ServiceLocator::Add<GameServices>(std::move(owned));

    // The order is part of the contract: every service finds the ones it needs already
    // registered, and services that listen on the bus register in this order. The consent flow
    // starts first, before anything could report a player's data.
    Register<UserConsentService>("UserConsentService", services.userConsent, std::make_unique<UserConsentService>());
    // Preloaded data wins over the loader. Moving it leaves the member null; without it the loader
    // is dereferenced, so one of the two must be present.
    auto& config =
        Register<IConfigService>("ConfigService", services.config,
                                 _preloadedConfigData ? std::make_unique<ConfigService>(std::move(_preloadedConfigData))
                                                      : std::make_unique<ConfigService>(*_offlineConfigDataLoader));
    // The services below are built on the configuration, so none is created without it. The
    // consent and configuration services stay registered.
    if (!config.IsLoaded()) {
        _startupError = config.LoadError() ? config.LoadError()->message : "the configuration could not be loaded";
        return;
    }
    Register<LevelLoadingService>("LevelLoadingService", services.levelLoading,
                                  std::make_unique<LevelLoadingService>());
    Register<TimeScaleService>("TimeScaleService", services.timeScale, std::make_unique<TimeScaleService>());
    Register<CurrencyService>("CurrencyService", services.currency, std::make_unique<CurrencyService>(&config));
    Register<EnergyService>("EnergyService", services.energy, std::make_unique<EnergyService>(config));
    // The locator yields the consent service registered first. The tracker is null when there is
    // no offline loader.
    Register<AnalyticsService>(
        "AnalyticsService", services.analytics,
        std::make_unique<AnalyticsService>(ServiceLocator::Get<UserConsentService>(),
                                           _offlineConfigDataLoader ? _offlineConfigDataLoader->tracker() : nullptr));
    Register<LocalGameSettingsService>(
        "LocalGameSettingsService", services.localGameSettings,
        std::make_unique<LocalGameSettingsService>(_gridSettings, _gridElementsSettings, _eventSettings, _badgeSettings,
                                                   _statSettings));
    // The reference is kept because the next two services are built with it.
    auto& gameActions = Register<GameActionsService>("GameActionsService", services.gameActions,
                                                     std::make_unique<GameActionsService>(config));
    Register<MergeGridService>("MergeGridService", services.mergeGrid,
                               std::make_unique<MergeGridService>(config, &gameActions));
    Register<NeedsAndEventsService>("NeedsAndEventsService", services.needsAndEvents,
                                    std::make_unique<NeedsAndEventsService>(config, gameActions));
}

namespace {

// A failed load becomes an exception, so the template never hands over a null settings asset.
template <typename T>
std::shared_ptr<const T> LoadAsset(const char* path) {
    auto loaded = engine::LoadSettingsAsset<T>(path);
    if (!loaded) throw std::runtime_error(loaded.Error());
    return std::make_shared<const T>(std::move(loaded).Value());
}

}  // namespace

void RegisterGlobalObjectsTemplate(std::unique_ptr<game::ConfigData> preloadedConfigData) {
    // The callback shares this holder by shared_ptr; a lambda that captured the unique_ptr itself
    // could not be copied.
    auto preloaded = std::make_shared<std::unique_ptr<game::ConfigData>>(std::move(preloadedConfigData));
    engine::TemplateRegistry::Instance().Register("GlobalObjects", [preloaded](engine::SceneObject& root) {
        GlobalObjects::References references;
        // The first build takes the data out of the holder. A later build finds null there, and
        // SetupServices then uses the loader.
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
