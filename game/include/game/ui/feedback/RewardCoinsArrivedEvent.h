#pragma once
// The coins of a reward have started to land on the total.

#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the reward flights when the first coin of a reward lands; the others follow one
/// after another (`RewardFlights::COINS_PER_REWARD`, `RewardFlights::COIN_SPACING_SECONDS` apart).
class RewardCoinsArrivedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(RewardCoinsArrivedEvent, qmodules::events::IEvent);
};

}  // namespace game
