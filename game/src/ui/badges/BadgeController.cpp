/*
 * Assigns each badge to a display by position and passes badge progress from completed events on
 * to the matching display. Setup must run first, since it gives the displays the ids that the
 * event handler searches by and makes the subscription.
 */
#include "game/ui/badges/BadgeController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/config/BadgeId.h"
#include "game/life/EventCompletedEvent.h"
#include "game/settings/BadgeSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/badges/BadgeDisplay.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

void BadgeController::Setup() {
    const auto* settings = ServiceLocator::Get<LocalGameSettingsService>();
    _badgeSettings = settings != nullptr ? settings->BadgeSettings() : nullptr;

    std::vector<BadgeId> badges;
    for (const auto& [member, name] : EnumMembers<BadgeId>::members) {
        if (member != BadgeId::None) badges.push_back(member);
    }
    // Sorting by enum value fixes which display gets which badge, whatever order the member table
    // has.
    std::sort(badges.begin(), badges.end());
    if (badges.size() > _badgeDisplays.size()) {
        // With 8 badges and 5 displays, the last 3 in sorted order are left out.
        engine::log::Warn("badge collection: {} displays for {} badges; the last {} are not shown",
                          _badgeDisplays.size(), badges.size(), badges.size() - _badgeDisplays.size());
    }
    for (std::size_t i = 0; i < badges.size() && i < _badgeDisplays.size(); ++i) {
        BadgeDisplay* display = _badgeDisplays[i].Get();
        // An empty slot still uses up its badge; later badges don't move forward to fill it.
        if (display == nullptr) continue;
        display->Setup(badges[i],
                       _badgeSettings != nullptr ? _badgeSettings->GetBadgeSprite(badges[i]) : engine::Sprite{}, 0.0f);
    }
    // Setup can run again, and a second subscription would add each event's progress twice.
    if (!_eventCompleted) {
        _eventCompleted = EventBus::singleton().Subscribe(MakeCallback<&BadgeController::OnEventCompletedEvent>(this));
    }
}

void BadgeController::OnEventCompletedEvent(const EventCompletedEvent& e) {
    if (e.BadgeId() == BadgeId::None) return;
    for (const auto& ref : _badgeDisplays) {
        BadgeDisplay* display = ref.Get();
        if (display != nullptr && display->BadgeId() == e.BadgeId()) {
            display->AddFillAmount(e.BadgeIncreaseAmount());
            // Only the first display with this id is filled; a badge that has no display changes
            // nothing here.
            return;
        }
    }
}

}  // namespace game
