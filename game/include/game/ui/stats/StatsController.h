#pragma once
// Moves the four stat bars by the stat amounts of every completed event.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/config/StatId.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EventCompletedEvent;
class StatsDisplay;

/// Listens for completed events; each display whose stat the choice names gets that amount (a
/// choice naming the same stat twice adds both).
class StatsController : public engine::Component {
public:
    explicit StatsController(std::vector<engine::Ref<StatsDisplay>> statsDisplays)
        : _statsDisplays(std::move(statsDisplays)) {}

    const std::vector<engine::Ref<StatsDisplay>>& StatsDisplays() const { return _statsDisplays; }
    /// The display of the stat, or nullptr.
    StatsDisplay* Find(game::StatId statId) const;

    void OnEventCompletedEvent(const EventCompletedEvent& e);

protected:
    void Start() override;

private:
    std::vector<engine::Ref<StatsDisplay>> _statsDisplays;
    qmodules::events::Subscription _eventCompleted;
};

}  // namespace game
