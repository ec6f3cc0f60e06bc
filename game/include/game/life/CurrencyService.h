#pragma once
// The coin balance of a run.

#include <cstdint>
#include <map>

#include "game/life/Currency.h"

namespace game {

class IConfigService;

/// Holds one balance per currency kind in memory; every run starts with 100 coins. Balances never
/// drop below 0 and saturate at the largest signed 64-bit value. Every stored change is
/// published as a `CurrencyChangedEvent`.
class CurrencyService {
public:
    static constexpr std::int64_t INITIAL_COINS = 100;

    /// The configuration service is accepted for the start-up order and not read.
    explicit CurrencyService(const IConfigService* configService = nullptr);

    /// The balance of the kind; 0 for a kind never changed.
    std::int64_t GetCurrencyAmount(game::Currency currency) const;
    /// Adds delta to the balance. A spend larger than the balance is refused: nothing is stored
    /// or published. A sum past the 64-bit range stays at the largest value. A delta of 0
    /// publishes the unchanged balance.
    void ChangeCurrencyAmount(game::Currency currency, std::int64_t delta);

private:
    std::map<game::Currency, std::int64_t> m_currencyAmounts;
};

}  // namespace game
