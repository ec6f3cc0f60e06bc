/*
 * Passes the stat changes of a completed event on to the displays with matching stat ids. Start
 * makes the bus subscription, and until then events do not reach the bars.
 */
#include "game/ui/stats/StatsController.h"

#include "game/life/EventCompletedEvent.h"
#include "game/ui/stats/StatsDisplay.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

void StatsController::Start() {
    _eventCompleted = EventBus::singleton().Subscribe(MakeCallback<&StatsController::OnEventCompletedEvent>(this));
}

StatsDisplay* StatsController::Find(game::StatId statId) const {
    for (const auto& display : _statsDisplays) {
        if (display && display->StatId() == statId) return display.Get();
    }
    return nullptr;
}

void StatsController::OnEventCompletedEvent(const EventCompletedEvent& e) {
    for (const auto& ref : _statsDisplays) {
        StatsDisplay* display = ref.Get();
        if (display == nullptr) continue;
        if (display->StatId() == e.StatId1()) display->AddFillAmount(e.StatIncreaseAmount1());
        // A second if rather than an else: when both ids name the same stat, its display receives
        // both amounts, so 0.1 and 0.2 raise it by 0.3.
        if (display->StatId() == e.StatId2()) display->AddFillAmount(e.StatIncreaseAmount2());
    }
}

}  // namespace game
