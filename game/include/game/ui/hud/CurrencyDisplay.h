#pragma once
// The coins on screen: the balance and the reward of the event now on screen; pays the rewards.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "qmodules/events/Subscription.h"

namespace game {

class CurrencyChangedEvent;
class CurrencyService;
class EventCompletedEvent;
class NeedsAndEventsService;

/// Writes "$ 125" for the balance and "+ $25" for the current event's reward. It is the one place
/// where event rewards are paid (on `EventCompletedEvent`), so the game screen holds exactly one.
class CurrencyDisplay : public engine::Component {
public:
    struct References {
        engine::Ref<engine::ui::Text> currentCurrencyText;
        engine::Ref<engine::ui::Text> totalCurrencyText;
        CurrencyService* currencyService = nullptr;
        NeedsAndEventsService* needsAndEventsService = nullptr;
    };

    explicit CurrencyDisplay(References references);

    void SetCurrentCurrencyText(std::int32_t currency);
    void SetTotalCurrencyText(std::int64_t currency);

    void OnCurrencyChangedEvent(const CurrencyChangedEvent& e);
    void OnEventCompletedEvent(const EventCompletedEvent& e);

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Text> _currentCurrencyText;
    engine::Ref<engine::ui::Text> _totalCurrencyText;
    CurrencyService* _currencyService = nullptr;
    NeedsAndEventsService* _needsAndEventsService = nullptr;
    qmodules::events::Subscription _currencyChanged;
    qmodules::events::Subscription _eventCompleted;
};

}  // namespace game
