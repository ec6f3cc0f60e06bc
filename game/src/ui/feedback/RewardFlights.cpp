/*
 * Sends a fixed burst of coin pictures from one rectangle to another when a completed event pays a
 * currency reward. Start subscribes; the handler then resolves its references for each event and
 * does nothing if one of them is gone or the reward is zero or less. The size of the burst does
 * not depend on the amount.
 */
#include "game/ui/feedback/RewardFlights.h"

#include "engine/tween/TransformTweens.h"
#include "game/life/EventCompletedEvent.h"
#include "game/ui/feedback/FlightLayer.h"
#include "game/ui/feedback/RewardCoinsArrivedEvent.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

void RewardFlights::Start() {
    _eventCompleted = EventBus::singleton().Subscribe(MakeCallback<&RewardFlights::OnEventCompletedEvent>(this));
}

void RewardFlights::OnEventCompletedEvent(const EventCompletedEvent& e) {
    FlightLayer* flights = _r.flights.Get();
    const engine::ui::RectTransform* from = _r.from.Get();
    engine::ui::RectTransform* to = _r.to.Get();
    if (flights == nullptr || from == nullptr || to == nullptr || e.EventCurrencyRewardAmount() <= 0) return;
    const engine::Vec2 start = from->ScreenRect().Center();
    // The inset is taken from the height, so the width plays no part: x 100, y 20 and h 50 give
    // the point (120, 45).
    const engine::RectF total = to->ScreenRect();
    // Into the front of the number, where the coin picture stands.
    const engine::Vec2 end{total.x + total.h * 0.4f, total.y + total.h * 0.5f};
    engine::Ref<engine::ui::RectTransform> bounce = to;
    for (int i = 0; i < COINS_PER_REWARD; ++i) {
        // Coin 0 alone announces the arrival, so listeners get one event for the whole burst.
        const bool first = i == 0;
        flights->Fly(_r.coin, start, end, 56.0f, COIN_SPACING_SECONDS * static_cast<float>(i), [bounce, first] {
            if (first) EventBus::singleton().Send(RewardCoinsArrivedEvent());
            if (auto* rect = bounce.Get()) {
                engine::Transform& transform = rect->GetTransform();
                // Finishes the previous coin's punch first; otherwise the next one would start
                // from a half-scaled number and leave it off its size.
                engine::tween::DOKill(transform, true);
                engine::tween::DOPunchScale(transform, {0.12f, 0.12f, 0.0f}, 0.2f, 4).SetUpdate(true);
            }
        });
    }
}

}  // namespace game
