/*
 * Checks the two balances of a run, coins and energy, and the short text for large amounts. The
 * balance tests share one pattern: make the service, bring it to a start value, attach a listener,
 * apply one change, then compare both the stored balance and what was published. The two services
 * treat overspending differently: coins refuse the change, energy drops to zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/CurrencyChangedEvent.h"
#include "game/life/CurrencyFormatter.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyChangedEvent.h"
#include "game/life/EnergyService.h"
#include "qmodules/config/ConfigDataReader.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/Subscription.h"

namespace game {
namespace {

constexpr std::int64_t MAX_COINS = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t MAX_ENERGY = std::numeric_limits<std::int32_t>::max();

// A configuration service with nothing in it but the given settings, read by the real reader so
// that defaults and errors behave as in the game.
class ConfigWithSettings : public IConfigService {
public:
    // Takes the settings array as text. "[]" becomes {"variant": "t", "settings": []}, a valid
    // configuration without a settings record. A text that cannot be read fails the test with the
    // reader's own description.
    explicit ConfigWithSettings(const char* settingsJson) {
        qmodules::config::ConfigTextError error;
        _config = qmodules::config::ReadConfigData<game::ConfigData>(
            std::string(R"({"variant": "t", "settings": )") + settingsJson + "}", &error);
        EXPECT_TRUE(_config) << error.Describe();
    }
    const game::ConfigData* ConfigData() const override { return _config.get(); }

private:
    std::unique_ptr<game::ConfigData> _config;
};

/// Every balance published, in order.
struct Published {
    std::vector<std::int64_t> coins;
    std::vector<std::int32_t> energy;

    // The callback keeps this object's address, so a Published has to stay where it was made. The
    // subscriptions are declared after the vectors, and so end before the vectors are destroyed.
    qmodules::events::Subscription coinsChanged =
        qmodules::events::EventBus::singleton().Subscribe(qmodules::events::MakeCallback<&Published::OnCoins>(this));
    qmodules::events::Subscription energyChanged =
        qmodules::events::EventBus::singleton().Subscribe(qmodules::events::MakeCallback<&Published::OnEnergy>(this));

    void OnCoins(const CurrencyChangedEvent& e) {
        EXPECT_EQ(e.Currency(), Currency::Coins);
        coins.push_back(e.Amount());
    }
    void OnEnergy(const EnergyChangedEvent& e) { energy.push_back(e.Amount()); }
};

TEST(CurrencyService, StartsWithAHundredCoinsAndPublishesThem) {
    // Made before the service, because the starting balance is published from the constructor and
    // a later listener would miss it.
    Published published;
    CurrencyService service;
    EXPECT_EQ(service.GetCurrencyAmount(Currency::Coins), 100);
    EXPECT_EQ(published.coins, std::vector<std::int64_t>{100});
    // The value 1 is cast to a kind that no call has changed; asking for it answers 0 and does not
    // fail.
    EXPECT_EQ(service.GetCurrencyAmount(static_cast<Currency>(1)), 0) << "a kind never changed";
}

struct CoinCase {
    const char* name;
    std::int64_t start;  // reached from 100 before the change under test
    std::int64_t delta;
    std::int64_t balance;
    // Whether the change sends an event at all. A refused change sends none, while a change of
    // zero does.
    bool published;
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const CoinCase& c, std::ostream* out) { *out << c.name; }

class CurrencyChangeTest : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CurrencyChangeTest, NeverBelowZeroAndSaturatesAtTheTop) {
    const CoinCase& c = GetParam();
    CurrencyService service;
    // The service starts at 100, so the difference brings it to the wanted start: a start of 0
    // needs -100, and MAX_COINS - 7 needs MAX_COINS - 107, which still fits the type.
    service.ChangeCurrencyAmount(Currency::Coins, c.start - 100);
    ASSERT_EQ(service.GetCurrencyAmount(Currency::Coins), c.start);
    // Attached after the set-up change, so the list holds just the change under test.
    Published published;
    service.ChangeCurrencyAmount(Currency::Coins, c.delta);
    EXPECT_EQ(service.GetCurrencyAmount(Currency::Coins), c.balance);
    EXPECT_EQ(published.coins, c.published ? std::vector<std::int64_t>{c.balance} : std::vector<std::int64_t>{});
}

// Spending 150 of 100 would give -50, so the balance stays at 100 and nothing is sent. MAX_COINS -
// 7 plus 10 would pass the range by 3 and stops at MAX_COINS. The smallest delta has no positive
// counterpart in 64 bits, so an implementation that negates it first would overflow. The case
// names become test names, so they may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(Life, CurrencyChangeTest,
                         ::testing::Values(CoinCase{"SpendMoreThanTheBalanceIsRefused", 100, -150, 100, false},
                                           CoinCase{"SpendAllOfIt", 100, -100, 0, true},
                                           CoinCase{"ZeroPublishesTheSameBalance", 100, 0, 100, true},
                                           CoinCase{"Reward", 100, 25, 125, true},
                                           CoinCase{"SaturatesAtTheLargestValue", MAX_COINS - 7, 10, MAX_COINS, true},
                                           CoinCase{"SmallestDeltaIsRefused", 100,
                                                    std::numeric_limits<std::int64_t>::min(), 100, false},
                                           CoinCase{"LargestDeltaFromZero", 0, MAX_COINS, MAX_COINS, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnergyService, StartsWithTheConfiguredEnergyAndPublishesIt) {
    ConfigWithSettings config(R"([{"id": "main", "initialEnergy": 120}])");
    Published published;
    EnergyService service(config);
    EXPECT_EQ(service.EnergyAmount(), 120);
    EXPECT_EQ(published.energy, std::vector<std::int32_t>{120});
}

// An empty settings array is allowed: the service is still made and starts at 0.
TEST(EnergyService, WithoutSettingsTheRunStartsWithoutEnergy) {
    ConfigWithSettings config("[]");
    EnergyService service(config);
    EXPECT_EQ(service.EnergyAmount(), 0);
}

struct EnergyCase {
    const char* name;
    std::int32_t start;
    std::int32_t delta;
    std::int32_t balance;
    bool published;
};

void PrintTo(const EnergyCase& c, std::ostream* out) { *out << c.name; }

class EnergyChangeTest : public ::testing::TestWithParam<EnergyCase> {};

// Starts from a configured 0 and reaches the start value through the service, so each case runs
// two changes and checks the second.
TEST_P(EnergyChangeTest, NeverNegativeAndPublishesWhatItStores) {
    const EnergyCase& c = GetParam();
    ConfigWithSettings config(R"([{"id": "main", "initialEnergy": 0}])");
    EnergyService service(config);
    service.ChangeEnergyAmount(c.start);
    Published published;
    service.ChangeEnergyAmount(c.delta);
    EXPECT_EQ(service.EnergyAmount(), c.balance);
    EXPECT_EQ(published.energy, c.published ? std::vector<std::int32_t>{c.balance} : std::vector<std::int32_t>{});
}

// Spending 5 of 3 leaves 0, not 3, and sends no event, so a listener is not told of that drop.
// Spending 1 of 1 also leaves 0 but does send it. MAX_ENERGY - 1 plus 10 stops at MAX_ENERGY
// instead of wrapping to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Life, EnergyChangeTest,
    ::testing::Values(EnergyCase{"BelowZeroLeavesZeroSilently", 3, -5, 0, false},
                      EnergyCase{"ZeroPublishesTheSameBalance", 3, 0, 3, true}, EnergyCase{"SpendOne", 3, -1, 2, true},
                      EnergyCase{"SpendTheLastUnit", 1, -1, 0, true},
                      EnergyCase{"RefillHasNoBoundBelowTheRange", 5, 1000000, 1000005, true},
                      EnergyCase{"SaturatesAtTheTopOfTheRange", MAX_ENERGY - 1, 10, MAX_ENERGY, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    std::int64_t number;
    const char* text;
};

// Prints the number, since these cases carry no name.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.number; }

class CurrencyFormatterTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CurrencyFormatterTest, ShortensToThreeDigitsAndASuffix) {
    EXPECT_EQ(CurrencyFormatter::ToShortenedCurrency(GetParam().number), GetParam().text);
}

// Digits are cut, not rounded: 999999999999999 stays "999T" where rounding would give the next
// suffix. 1001 is 1.00K and loses both zeros, 1010 is 1.01K and keeps its middle zero, and 120000
// keeps the zero that belongs to the whole number. After T come "aa" from 10^15 and "ab" from
// 10^18. The smallest 64-bit value is listed because its magnitude does not fit the signed type.
INSTANTIATE_TEST_SUITE_P(Life, CurrencyFormatterTest,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{999, "999"}, FormatCase{1000, "1K"},
                                           FormatCase{1050, "1.05K"}, FormatCase{1500, "1.5K"},
                                           FormatCase{1234, "1.23K"}, FormatCase{10000, "10K"},
                                           FormatCase{10500, "10.5K"}, FormatCase{12345, "12.3K"},
                                           FormatCase{100000, "100K"}, FormatCase{123456, "123K"},
                                           FormatCase{1000000, "1M"}, FormatCase{2500000000, "2.5B"},
                                           FormatCase{1234567890123456, "1.23aa"}, FormatCase{-1500, "-1.5K"},
                                           // Trailing zeros go only when the third digit is 0, and never with three
                                           // digits before the point.
                                           FormatCase{1200, "1.2K"}, FormatCase{1001, "1K"}, FormatCase{1010, "1.01K"},
                                           FormatCase{120000, "120K"}, FormatCase{999999999999999, "999T"},
                                           FormatCase{1000000000000000000, "1ab"},
                                           FormatCase{std::numeric_limits<std::int64_t>::max(), "9.22ab"},
                                           FormatCase{std::numeric_limits<std::int64_t>::min(), "-9.22ab"}));

TEST(CurrencyFormatter, EachCallAnswersItsOwnText) {
    const std::string first = CurrencyFormatter::ToShortenedCurrency(1500);
    const std::string second = CurrencyFormatter::ToShortenedCurrency(7);
    EXPECT_EQ(first, "1.5K");
    EXPECT_EQ(second, "7");
}

}  // namespace
}  // namespace game
