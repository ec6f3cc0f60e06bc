#pragma once
// The reward of a completed choice flies as coins into the total.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EventCompletedEvent;
class FlightLayer;

/// Component beside the coin display. On a completed event with a reward, a few coins fly from
/// the reward to the total, one after another, and the total gives a small bounce as each lands;
/// the first to land publishes a `RewardCoinsArrivedEvent`.
class RewardFlights : public engine::Component {
public:
    static constexpr int COINS_PER_REWARD = 5;
    /// Seconds between two coins, leaving and landing.
    static constexpr float COIN_SPACING_SECONDS = 0.07f;

    struct References {
        engine::Ref<FlightLayer> flights;
        engine::Ref<engine::ui::RectTransform> from;
        engine::Ref<engine::ui::RectTransform> to;
        engine::Sprite coin;
    };

    explicit RewardFlights(References references) : _r(std::move(references)) {}

    void OnEventCompletedEvent(const EventCompletedEvent& e);

protected:
    void Start() override;

private:
    References _r;
    qmodules::events::Subscription _eventCompleted;
};

}  // namespace game
