/*
 * Shows one event's icon and switches between its completed and waiting visuals, turning one off
 * whenever the other is turned on.
 */
#include "game/ui/bar/ProgressBarEventDisplay.h"

namespace game {

void ProgressBarEventDisplay::SetIcon(engine::Sprite sprite) {
    if (auto* icon = _eventIcon.Get()) icon->SetSprite(std::move(sprite));
}

void ProgressBarEventDisplay::SetCompletedVisuals(bool active) {
    _completed = active;
    if (auto* completed = _completedVisuals.Get()) completed->SetActive(active);
    if (auto* waiting = _notCompletedVisuals.Get()) waiting->SetActive(!active);
}

}  // namespace game
