#include "game/life/CurrencyService.h"

#include <limits>

#include "game/life/CurrencyChangedEvent.h"
#include "qmodules/events/EventBus.h"

namespace game {

CurrencyService::CurrencyService(const IConfigService* /*configService*/) {
    ChangeCurrencyAmount(Currency::Coins, INITIAL_COINS);
}

std::int64_t CurrencyService::GetCurrencyAmount(Currency currency) const {
    auto it = m_currencyAmounts.find(currency);
    return it == m_currencyAmounts.end() ? 0 : it->second;
}

void CurrencyService::ChangeCurrencyAmount(Currency currency, std::int64_t delta) {
    const std::int64_t amount = GetCurrencyAmount(currency);
    // The balance is never negative, so amount + delta cannot overflow for a negative delta;
    // comparing the sum avoids negating delta, which overflows for the smallest value.
    if (delta < 0 && amount + delta < 0) return;
    std::int64_t changed = 0;
    if (__builtin_add_overflow(amount, delta, &changed)) changed = std::numeric_limits<std::int64_t>::max();
    m_currencyAmounts[currency] = changed;
    qmodules::events::EventBus::singleton().Send(CurrencyChangedEvent(currency, changed));
}

}  // namespace game
