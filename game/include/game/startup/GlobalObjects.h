#pragma once
// The start-up object: survives every scene load and builds the game's services in their order.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/config/ConfigData.h"

namespace qmodules::config {
class OfflineConfigDataLoader;
}

namespace game {

class GridSettings;
class GridElementsSettings;
class EventSettings;
class BadgeSettings;
class StatSettings;

/// Component on the root of the "GlobalObjects" template. Its fields are what the template sets;
/// when it is created it keeps its object across scene loads and registers every service.
class GlobalObjects : public engine::Component {
public:
    /// What the template hands the component: the configuration loader and the five settings assets.
    struct References {
        std::shared_ptr<qmodules::config::OfflineConfigDataLoader> offlineConfigDataLoader;
        std::shared_ptr<const game::GridSettings> gridSettings;
        std::shared_ptr<const game::GridElementsSettings> gridElementsSettings;
        std::shared_ptr<const game::EventSettings> eventSettings;
        std::shared_ptr<const game::BadgeSettings> badgeSettings;
        std::shared_ptr<const game::StatSettings> statSettings;
        /// A configuration already loaded (from a configuration server); the packaged one is
        /// read when there is none.
        std::unique_ptr<game::ConfigData> preloadedConfigData;
    };

    explicit GlobalObjects(References references);
    ~GlobalObjects() override;

    /// Builds and registers the services, each right after the one before it.
    void SetupServices();

    /// False when a service could not be built (the configuration could not be read); then
    /// `StartupError()` says why and the services after it were not built.
    bool ServicesReady() const { return _startupError.empty(); }
    const std::string& StartupError() const { return _startupError; }
    /// Names of the registered services, in registration order.
    const std::vector<std::string>& RegisteredServices() const { return _registeredServices; }

protected:
    void Awake() override;

private:
    template <typename Key, typename Service>
    Service& Register(const char* name, std::unique_ptr<Service>& slot, std::unique_ptr<Service> service);

    std::shared_ptr<qmodules::config::OfflineConfigDataLoader> _offlineConfigDataLoader;
    std::shared_ptr<const game::GridSettings> _gridSettings;
    std::shared_ptr<const game::GridElementsSettings> _gridElementsSettings;
    std::shared_ptr<const game::EventSettings> _eventSettings;
    std::shared_ptr<const game::BadgeSettings> _badgeSettings;
    std::shared_ptr<const game::StatSettings> _statSettings;
    std::unique_ptr<game::ConfigData> _preloadedConfigData;
    std::vector<std::string> _registeredServices;
    std::string _startupError;
    bool _servicesBuilt = false;
};

/// Registers the "GlobalObjects" template: it loads the settings assets from the packaged
/// resources and adds a `GlobalObjects` component. A settings asset that cannot be read makes
/// the template fail (logged), so start-up stops with that message. A preloaded configuration
/// goes to the next instance made, in place of the packaged one.
void RegisterGlobalObjectsTemplate(std::unique_ptr<game::ConfigData> preloadedConfigData = nullptr);

}  // namespace game
