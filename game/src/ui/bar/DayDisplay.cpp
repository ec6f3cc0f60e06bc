/*
 * Colours one day of the bar by whether it is the current day.
 */
#include "game/ui/bar/DayDisplay.h"

namespace game {

void DayDisplay::SetCurrentVisuals(bool current) {
    _isCurrent = current;
    if (auto* image = _dayImage.Get()) image->SetColor(current ? _currentDayColor : _noCurrentDayColor);
}

}  // namespace game
