#pragma once
// Short texts for large amounts of currency, such as 1.5K for 1500.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// Three significant digits at most, with a magnitude suffix: K, M, B, T, then two lower-case
/// letters from "aa" on for 16 digits and more. Main thread only: every call reuses one builder.
class CurrencyFormatter {
public:
    /// Magnitude suffixes by groups of three digits.
    static constexpr std::array<std::string_view, 5> Order{"", "K", "M", "B", "T"};

    /// 0 → "0", 1050 → "1.05K", 12345 → "12.3K", 2500000000 → "2.5B", −1500 → "-1.5K".
    static std::string ToShortenedCurrency(std::int64_t number);

private:
    static std::string& StringBuilder();
};

}  // namespace game
