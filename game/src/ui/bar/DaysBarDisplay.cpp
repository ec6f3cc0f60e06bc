/*
 * Advances the day and week by one step for each LifeProgressedEvent and updates the highlighted
 * day, the character marker and the season visuals. The counters change only in the event handler,
 * so they count the events received since Start subscribed. The season text, station picture and
 * camera background change together when a week ends.
 */
#include "game/ui/bar/DaysBarDisplay.h"

#include "engine/tween/TransformTweens.h"

#include <string>

#include "game/life/LifeProgressedEvent.h"
#include "game/ui/bar/DayDisplay.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

DaysBarDisplay::DaysBarDisplay(References r)
    : _weekText(std::move(r.weekText)),
      _stationImage(std::move(r.stationImage)),
      _springSprite(std::move(r.springSprite)),
      _autumnSprite(std::move(r.autumnSprite)),
      _winterSprite(std::move(r.winterSprite)),
      _backgroundCamera(std::move(r.backgroundCamera)),
      _springBackgroundColor(r.springBackgroundColor),
      _autumnBackgroundColor(r.autumnBackgroundColor),
      _winterBackgroundColor(r.winterBackgroundColor),
      _characterCurrentDayIndicator(std::move(r.characterCurrentDayIndicator)),
      _dayDisplays(std::move(r.dayDisplays)) {}

// Weeks 1 to 3 have their own names; any other number, including 4 and above, gives "Spring".
std::string_view DaysBarDisplay::SeasonName(std::int32_t week) {
    switch (week) {
        case 1:
            return "Summer";
        case 2:
            return "Autumn";
        case 3:
            return "Winter";
        default:
            return "Spring";
    }
}

void DaysBarDisplay::Start() {
    if (auto* text = _weekText.Get()) text->SetText(std::string(SeasonName(1)));
    _lifeProgressed = EventBus::singleton().Subscribe(MakeCallback<&DaysBarDisplay::OnLifeProgressedEvent>(this));
}

void DaysBarDisplay::SetDayCurrent(std::int32_t day, bool current) {
    // The negative check comes before the cast, which would otherwise turn -1 into a huge index.
    // Days without a display are ignored.
    if (day < 0 || static_cast<std::size_t>(day) >= _dayDisplays.size()) return;
    if (auto* display = _dayDisplays[static_cast<std::size_t>(day)].Get()) display->SetCurrentVisuals(current);
}

void DaysBarDisplay::OnLifeProgressedEvent(const LifeProgressedEvent&) {
    // Clears the old day's highlight before the counter moves, while its index is still known.
    SetDayCurrent(_currentDay, false);
    _currentDay += 1;
    if (_currentDay >= DAYS_PER_WEEK) {
        _currentDay = 0;
        // The look is chosen by the week that has just ended: when week 1 ends, the autumn sprite
        // and colour are picked and the text becomes SeasonName(2), "Autumn".
        const std::int32_t endedWeek = _currentWeek;
        _currentWeek += 1;
        const engine::Sprite* sprite = nullptr;
        const engine::Color* background = nullptr;
        switch (endedWeek) {
            case 1:
                sprite = &_autumnSprite;
                background = &_autumnBackgroundColor;
                break;
            case 2:
                sprite = &_winterSprite;
                background = &_winterBackgroundColor;
                break;
            case 3:
                sprite = &_springSprite;
                background = &_springBackgroundColor;
                break;
            // From the end of week 4 on, the counter still rises but the spring look stays.
            default:
                break;
        }
        // Each case sets sprite and background together, so testing one pointer covers both.
        if (sprite != nullptr) {
            if (auto* text = _weekText.Get()) text->SetText(std::string(SeasonName(endedWeek + 1)));
            if (auto* image = _stationImage.Get()) image->SetSprite(*sprite);
            if (auto* camera = _backgroundCamera.Get()) camera->SetBackgroundColor(*background);
        }
    }
    // Runs after the wrap to 0, so on a week change the first day is lit.
    SetDayCurrent(_currentDay, true);
    const auto day = static_cast<std::size_t>(_currentDay);
    // A small flourish: the new day and the face over it hop.
    if (day < _dayDisplays.size()) {
        if (auto* display = _dayDisplays[day].Get()) {
            // Ends any tween left from the previous day change, so that two punches don't drive
            // the same scale at once.
            engine::tween::DOKill(display->GetTransform(), true);
            engine::tween::DOPunchScale(display->GetTransform(), {0.3f, 0.3f, 0.0f}, 0.45f, 6).SetUpdate(true);
        }
    }
    if (auto* indicator = _characterCurrentDayIndicator.Get()) {
        engine::tween::DOKill(indicator->GetTransform(), true);
        engine::tween::DOPunchPosition(indicator->GetTransform(), {0.0f, 14.0f, 0.0f}, 0.45f, 3).SetUpdate(true);
    }
    // Puts the marker at the new day's canvas position; if that day has no display or no
    // RectTransform, the marker keeps its place.
    if (auto* indicator = _characterCurrentDayIndicator.Get(); indicator != nullptr && day < _dayDisplays.size()) {
        if (auto* display = _dayDisplays[day].Get()) {
            if (auto* dayRect = display->GetComponent<engine::ui::RectTransform>()) {
                indicator->SetCanvasPosition(dayRect->CanvasPosition());
            }
        }
    }
}

}  // namespace game
