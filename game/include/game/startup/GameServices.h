#pragma once
// The game's services in one object, owned in their start-up order.

#include <memory>

namespace game {

class UserConsentService;
class ConfigService;
class LevelLoadingService;
class TimeScaleService;
class CurrencyService;
class EnergyService;
class AnalyticsService;
class LocalGameSettingsService;
class GameActionsService;
class MergeGridService;
class NeedsAndEventsService;

/// Built by the start-up object one after another, each from the ones before it, and listed in
/// the service registry as it is built. Ending it ends them in reverse, newest first, so no
/// service outlives one it was made from. The registry owns this object: it ends with the
/// registry's other entries (`ServiceLocator::Clear`, or the end of the process).
struct GameServices {
    GameServices();
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // In start-up order; the destructor ends them from the bottom up.
    std::unique_ptr<UserConsentService> userConsent;
    std::unique_ptr<ConfigService> config;
    std::unique_ptr<LevelLoadingService> levelLoading;
    std::unique_ptr<TimeScaleService> timeScale;
    std::unique_ptr<CurrencyService> currency;
    std::unique_ptr<EnergyService> energy;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<LocalGameSettingsService> localGameSettings;
    std::unique_ptr<GameActionsService> gameActions;
    std::unique_ptr<MergeGridService> mergeGrid;
    std::unique_ptr<NeedsAndEventsService> needsAndEvents;
};

}  // namespace game
