#pragma once
// The game's analytics: starts the analytics module with the game's trackers.

#include <memory>

#include "engine/scene/Ref.h"
#include "qmodules/analytics/AnalyticsModule.h"

namespace qmodules::config {
class GameConfigurationTracker;
}

namespace game {

class GameplayTracker;
class UserConsentService;

/// Built at start-up after the energy service. Its constructor loads "Analytics/Settings",
/// resolves the trackers it names (AnalyticsModuleTracker, GameConfigurationTracker,
/// UserConsentTracker, GameplayTracker) and starts the module without waiting. Events leave the
/// device only once the legal terms are accepted; until then they wait in the persisted queue.
/// A broken settings asset is logged and analytics stays off.
class AnalyticsService {
public:
    AnalyticsService(UserConsentService* consent,
                     std::shared_ptr<qmodules::config::GameConfigurationTracker> configurationTracker);
    ~AnalyticsService();

    /// The module, or nullptr when it was not started (or is gone).
    qmodules::analytics::AnalyticsModule* Module() const { return _module.Get(); }

private:
    engine::Ref<qmodules::analytics::AnalyticsModule> _module;
    std::shared_ptr<GameplayTracker> _gameplay;
};

}  // namespace game
