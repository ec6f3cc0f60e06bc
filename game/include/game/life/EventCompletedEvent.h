#pragma once
// A life event was completed with one of its two choices, and what that choice brings.

#include <cstdint>

#include "game/config/BadgeId.h"
#include "game/config/EventId.h"
#include "game/config/EventsSettings.h"
#include "game/config/StatId.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the event display after the choice's items were taken; the needs-and-events
/// service adds the badge progress, the coin display pays the reward, the stat and badge displays
/// move their bars. Amounts are fractions of a full bar (1.0 is full).
class EventCompletedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(EventCompletedEvent, qmodules::events::IEvent);

    EventCompletedEvent(game::EventId eventId, std::int32_t eventNum, game::BadgeId badgeId, float badgeIncreaseAmount,
                        game::StatId statId1, float statIncreaseAmount1, game::StatId statId2,
                        float statIncreaseAmount2, std::int32_t eventCurrencyRewardAmount,
                        std::int32_t nextEventCurrencyRewardAmount)
        : _eventId(eventId),
          _eventNum(eventNum),
          _badgeId(badgeId),
          _badgeIncreaseAmount(badgeIncreaseAmount),
          _statId1(statId1),
          _statIncreaseAmount1(statIncreaseAmount1),
          _statId2(statId2),
          _statIncreaseAmount2(statIncreaseAmount2),
          _eventCurrencyRewardAmount(eventCurrencyRewardAmount),
          _nextEventCurrencyRewardAmount(nextEventCurrencyRewardAmount) {}

    /// The event as completed with choice A (eventNum 1) or B (any other eventNum): the choice's
    /// badge and stats, the completed event's reward, and the reward of the event now due.
    static EventCompletedEvent ForChoice(const game::EventsSettings& completed, std::int32_t eventNum,
                                         std::int32_t nextEventCurrencyRewardAmount) {
        const game::EventsSettings& e = completed;
        if (eventNum == 1) {
            return {e.eventId,        eventNum,
                    e.choiceABadge,   e.choiceABadgePercentage,
                    e.choiceAStatId1, e.choiceAStatId1Amount,
                    e.choiceAStatId2, e.choiceAStatId2Amount,
                    e.currencyReward, nextEventCurrencyRewardAmount};
        }
        return {e.eventId,        eventNum,
                e.choiceBBadge,   e.choiceBBadgePercentage,
                e.choiceBStatId1, e.choiceBStatId1Amount,
                e.choiceBStatId2, e.choiceBStatId2Amount,
                e.currencyReward, nextEventCurrencyRewardAmount};
    }

    game::EventId EventId() const { return _eventId; }
    /// 1 for choice A, any other value for choice B.
    std::int32_t EventNum() const { return _eventNum; }
    game::BadgeId BadgeId() const { return _badgeId; }
    float BadgeIncreaseAmount() const { return _badgeIncreaseAmount; }
    game::StatId StatId1() const { return _statId1; }
    float StatIncreaseAmount1() const { return _statIncreaseAmount1; }
    game::StatId StatId2() const { return _statId2; }
    float StatIncreaseAmount2() const { return _statIncreaseAmount2; }
    std::int32_t EventCurrencyRewardAmount() const { return _eventCurrencyRewardAmount; }
    /// The reward of the event due after this one (the last event again once all are done).
    std::int32_t NextEventCurrencyRewardAmount() const { return _nextEventCurrencyRewardAmount; }

private:
    game::EventId _eventId;
    std::int32_t _eventNum;
    game::BadgeId _badgeId;
    float _badgeIncreaseAmount;
    game::StatId _statId1;
    float _statIncreaseAmount1;
    game::StatId _statId2;
    float _statIncreaseAmount2;
    std::int32_t _eventCurrencyRewardAmount;
    std::int32_t _nextEventCurrencyRewardAmount;
};

}  // namespace game
