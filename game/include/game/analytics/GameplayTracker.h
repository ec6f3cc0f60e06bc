#pragma once
// Reports how real players play a run, so the balance can be read as the bot's figures are.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/util/Signal.h"
#include "game/config/BadgeId.h"
#include "qmodules/analytics/NoUserDataScriptableTracker.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EventCompletedEvent;
class GridElementCreatedWithGeneratorEvent;
class GridElementCreatedWithMergeEvent;
class EnergyRefilledEvent;
class PopupRequest;

/// Event names, all to the product-analytics service:
/// - GAMEPLAY_RUN_STARTED {"run"}: each time the game scene is loaded;
/// - GAMEPLAY_EVENT_COMPLETED {"event", "event_index", "choice" (A or B), "taps", "merges" since
///   the last completed event (or the run's start), "game_seconds" of the run so far};
/// - GAMEPLAY_BADGE_EARNED {"badge", "event_index"}: a badge reaches its full bar;
/// - GAMEPLAY_REFILL {"amount", "event_index"}: a press of the refill button;
/// - GAMEPLAY_RUN_ENDED {"game_seconds", "badges" (their names, comma separated), "taps", "merges"}:
///   the end popup is asked for.
class GameplayTracker : public qmodules::analytics::NoUserDataScriptableTracker {
public:
    GameplayTracker();
    ~GameplayTracker() override;

protected:
    void Initialize() override;

private:
    void OnRunStarted();
    void OnGenerated(const GridElementCreatedWithGeneratorEvent& e);
    void OnMerged(const GridElementCreatedWithMergeEvent& e);
    void OnEventCompleted(const EventCompletedEvent& e);
    void OnRefilled(const EnergyRefilledEvent& e);
    void OnPopupRequest(const PopupRequest& e);
    void ReportNewBadges();
    void Send(const std::string& name);

    std::int64_t _run = 0;
    std::int64_t _eventsCompleted = 0;
    std::int64_t _taps = 0;
    std::int64_t _merges = 0;
    std::int64_t _runTaps = 0;
    std::int64_t _runMerges = 0;
    double _runStartGameTime = 0.0;
    bool _ended = false;
    std::set<game::BadgeId> _reportedBadges;
    qmodules::events::Subscription _generated;
    qmodules::events::Subscription _merged;
    qmodules::events::Subscription _completed;
    qmodules::events::Subscription _refilled;
    qmodules::events::Subscription _popups;
    // The scene manager is the engine context's, which may be renewed or end before the tracker.
    engine::Connection _sceneLoaded;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
