/*
 * Shows progress through the list of life events: Start gives each display its icon, and each
 * LifeProgressedEvent shifts the line and marks one more display as completed. Displays and events
 * are matched by index, so both lists must be in the same order.
 */
#include "game/ui/bar/ProgressBarDisplay.h"

#include "game/life/LifeProgressedEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/EventSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/bar/ProgressBarEventDisplay.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

void ProgressBarDisplay::Start() {
    SetupEvents();
    _lifeProgressed = EventBus::singleton().Subscribe(MakeCallback<&ProgressBarDisplay::OnLifeProgressedEvent>(this));
}

void ProgressBarDisplay::SetupEvents() {
    if (_needsAndEventsService == nullptr) return;
    const EventSettings* pictures =
        _localGameSettingsService != nullptr ? _localGameSettingsService->EventSettings() : nullptr;
    const auto& events = _needsAndEventsService->GetEventsSettings();
    // Stops at the shorter list, so surplus events get no icon and surplus displays stay
    // untouched.
    for (std::size_t i = 0; i < events.size() && i < _progressBarEventDisplays.size(); ++i) {
        if (auto* display = _progressBarEventDisplays[i].Get()) {
            display->SetIcon(pictures != nullptr ? pictures->GetEventTypeSprite(events[i].eventId) : engine::Sprite{});
        }
    }
}

void ProgressBarDisplay::OnLifeProgressedEvent(const LifeProgressedEvent&) {
    if (auto* line = _movingLineObject.Get()) {
        engine::Vec2 position = line->AnchoredPosition();
        // The shift is relative: three events move the line left by three times the distance.
        position.x -= _movingLineDistance;
        line->SetAnchoredPosition(position);
    }
    // Uses the count before it is raised: at 2, the display at index 2 is marked and the count
    // becomes 3. Past the last display the line and the count still advance.
    if (_progressedEvents >= 0 && static_cast<std::size_t>(_progressedEvents) < _progressBarEventDisplays.size()) {
        if (auto* display = _progressBarEventDisplays[static_cast<std::size_t>(_progressedEvents)].Get()) {
            display->SetCompletedVisuals(true);
        }
    }
    _progressedEvents += 1;
}

}  // namespace game
