#pragma once
// A currency balance changed.

#include <cstdint>

#include "game/life/Currency.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the currency service after every change; carries the new balance, not the change.
class CurrencyChangedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(CurrencyChangedEvent, qmodules::events::IEvent);

    CurrencyChangedEvent(game::Currency currency, std::int64_t amount) : _currency(currency), _amount(amount) {}

    game::Currency Currency() const { return _currency; }
    std::int64_t Amount() const { return _amount; }

private:
    game::Currency _currency;
    std::int64_t _amount;
};

}  // namespace game
