#include "game/life/CurrencyFormatter.h"

#include <algorithm>

namespace game {

std::string& CurrencyFormatter::StringBuilder() {
    static std::string builder = [] {
        std::string text;
        text.reserve(8);
        return text;
    }();
    return builder;
}

std::string CurrencyFormatter::ToShortenedCurrency(std::int64_t number) {
    // The magnitude as unsigned, so that the smallest 64-bit value has one too.
    const std::uint64_t magnitude =
        number < 0 ? static_cast<std::uint64_t>(-(number + 1)) + 1u : static_cast<std::uint64_t>(number);
    char digits[24];
    int length = 0;
    // The length test lets zero through once, so it yields the digit 0 instead of an empty text.
    for (std::uint64_t rest = magnitude; rest > 0 || length == 0; rest /= 10) {
        digits[length++] = static_cast<char>('0' + rest % 10);
    }
    std::reverse(digits, digits + length);

    std::string& builder = StringBuilder();
    // The buffer is shared by all calls, so it is emptied first; callers get a copy that later
    // calls leave alone.
    builder.clear();
    if (number < 0) builder.push_back('-');
    if (length <= 3) {
        builder.append(digits, static_cast<std::size_t>(length));
        return builder;
    }

    // Digits before the point: 1234 has 4 % 3 = 1 and gives 1.23 with Order[1]. A remainder of 0
    // means three whole digits, so 123456 gives 123 and no point.
    const int beforePoint = length % 3;
    int kept = 3;
    // Drops trailing zeros after the point only: 1200 keeps two digits (1.2), 1000 keeps one (1),
    // and 12000 keeps 12. Further digits are cut, not rounded, so 1999 gives 1.99.
    if (beforePoint != 0 && digits[2] == '0') {
        kept = 2;
        if (beforePoint == 1 && digits[1] == '0') kept = 1;
    }
    for (int i = 0; i < kept; ++i) {
        if (beforePoint != 0 && i == beforePoint) builder.push_back('.');
        builder.push_back(digits[i]);
    }

    const int group = (length - 1) / 3;
    if (length <= 15) {
        builder.append(Order[static_cast<std::size_t>(std::min(group, 4))]);
    } else {
        // Letter pairs start at 16 digits: group 5 gives index 0 and "aa", and 19 digits give
        // group 6 and "ab".
        const int index = group - 5;
        builder.push_back(static_cast<char>('a' + index / 26));
        builder.push_back(static_cast<char>('a' + index % 26));
    }
    return builder;
}

}  // namespace game
