#pragma once
// The badge collection: one display per badge, filled as completed events add progress.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "qmodules/events/Subscription.h"

namespace game {

class BadgeDisplay;
class BadgeSettings;
class EventCompletedEvent;

/// `Setup` gives the displays the badges in ascending order of their numbers and starts
/// listening; from then on each completed event adds its badge amount to that badge's display.
/// Listening ends with the controller, whether or not it was ever shown.
class BadgeController : public engine::Component {
public:
    explicit BadgeController(std::vector<engine::Ref<BadgeDisplay>> badgeDisplays)
        : _badgeDisplays(std::move(badgeDisplays)) {}

    const std::vector<engine::Ref<BadgeDisplay>>& BadgeDisplays() const { return _badgeDisplays; }

    /// Called by the phone button each time it is enabled.
    void Setup();
    void OnEventCompletedEvent(const EventCompletedEvent& e);

private:
    std::vector<engine::Ref<BadgeDisplay>> _badgeDisplays;
    const BadgeSettings* _badgeSettings = nullptr;
    qmodules::events::Subscription _eventCompleted;
};

}  // namespace game
