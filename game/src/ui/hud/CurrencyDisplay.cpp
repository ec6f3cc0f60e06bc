/*
 * Keeps two labels up to date, the coin total and the reward of the current event, and also pays
 * out the reward when an event is completed. The payout goes to the currency service, while the
 * total label is rewritten from CurrencyChangedEvent. Start fills the labels from the services
 * before it subscribes, since the events report later changes.
 */
#include "game/ui/hud/CurrencyDisplay.h"

#include <string>

#include "game/life/CurrencyChangedEvent.h"
#include "game/life/CurrencyService.h"
#include "game/life/EventCompletedEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "qmodules/events/EventBus.h"

namespace game {

CurrencyDisplay::CurrencyDisplay(References references)
    : _currentCurrencyText(std::move(references.currentCurrencyText)),
      _totalCurrencyText(std::move(references.totalCurrencyText)),
      _currencyService(references.currencyService),
      _needsAndEventsService(references.needsAndEventsService) {}

void CurrencyDisplay::Start() {
    if (_needsAndEventsService != nullptr) {
        if (const EventsSettings* current = _needsAndEventsService->GetCurrentEventSettings()) {
            SetCurrentCurrencyText(current->currencyReward);
        }
    }
    // Without the service the label keeps the text it has until the first change arrives.
    if (_currencyService != nullptr) SetTotalCurrencyText(_currencyService->GetCurrencyAmount(Currency::Coins));
    auto& bus = qmodules::events::EventBus::singleton();
    _currencyChanged = bus.Subscribe(qmodules::events::MakeCallback<&CurrencyDisplay::OnCurrencyChangedEvent>(this));
    _eventCompleted = bus.Subscribe(qmodules::events::MakeCallback<&CurrencyDisplay::OnEventCompletedEvent>(this));
}

void CurrencyDisplay::SetCurrentCurrencyText(std::int32_t currency) {
    if (auto* text = _currentCurrencyText.Get()) text->SetText("+ $" + std::to_string(currency));
}

void CurrencyDisplay::SetTotalCurrencyText(std::int64_t currency) {
    if (auto* text = _totalCurrencyText.Get()) text->SetText("$ " + std::to_string(currency));
}

void CurrencyDisplay::OnCurrencyChangedEvent(const CurrencyChangedEvent& e) { SetTotalCurrencyText(e.Amount()); }

void CurrencyDisplay::OnEventCompletedEvent(const EventCompletedEvent& e) {
    // The label moves on to the next event while the finished one is paid: with 50 earned and 80
    // offered next, it reads "+ $80" and 50 coins are added.
    SetCurrentCurrencyText(e.NextEventCurrencyRewardAmount());
    if (_currencyService != nullptr)
        _currencyService->ChangeCurrencyAmount(Currency::Coins, e.EventCurrencyRewardAmount());
}

}  // namespace game
