#include "qmodules/config/Duration.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace qmodules::config {
namespace {

struct IntervalInfo {
    Duration::Interval interval;
    float seconds;
    std::string_view singular;
    std::string_view plural;
    std::array<std::string_view, 5> words;  // unused slots stay empty
};

constexpr std::array<IntervalInfo, 5> INTERVALS{{
    {Duration::Interval::SECOND, 1.0f, "second", "seconds", {"s", "sec", "secs", "second", "seconds"}},
    {Duration::Interval::MINUTE, 60.0f, "minute", "minutes", {"m", "min", "mins", "minute", "minutes"}},
    {Duration::Interval::HOUR, 3600.0f, "hour", "hours", {"h", "hour", "hours", {}, {}}},
    {Duration::Interval::DAY, 86400.0f, "day", "days", {"d", "day", "days", {}, {}}},
    {Duration::Interval::WEEK, 604800.0f, "week", "weeks", {"w", "week", "weeks", {}, {}}},
}};

const IntervalInfo* Find(Duration::Interval interval) {
    const auto index = static_cast<std::int32_t>(interval);
    return index >= 0 && index < static_cast<std::int32_t>(INTERVALS.size()) ? &INTERVALS[index] : nullptr;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Decimal number with a dot, independent of the locale; an optional sign and exponent.
double ParseNumber(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    if (digits.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        throw DurationFormatError("Incorrect number '" + std::string(text) + "'");
    }
    return value;
}

}  // namespace

float Duration::ParseToSeconds(std::string_view textDescription) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = textDescription.find(' ', start);
        parts.push_back(textDescription.substr(start, blank == std::string_view::npos ? blank : blank - start));
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    if (parts.size() != 2) {
        throw std::invalid_argument("Duration '" + std::string(textDescription) +
                                    "' must be a number, one blank and a unit, such as '90 s'");
    }
    const std::string_view number = Trim(parts[0]);
    const std::string_view unit = Trim(parts[1]);
    const double amount = number.empty() ? 0.0 : ParseNumber(number);
    const Interval interval = unit.empty() ? Interval::SECOND : ParseDurationInterval(unit);
    return static_cast<float>(amount * IntervalToSeconds(interval));
}

Duration::Interval Duration::ParseDurationInterval(std::string_view interval) {
    for (const auto& info : INTERVALS) {
        for (std::string_view word : info.words) {
            if (!word.empty() && word == interval) return info.interval;
        }
    }
    throw DurationFormatError("Incorrect interval '" + std::string(interval) + "'");
}

float Duration::IntervalToSeconds(Interval interval) {
    const IntervalInfo* info = Find(interval);
    return info ? info->seconds : 0.0f;
}

std::string_view Duration::IntervalToString(Interval interval, float count) {
    const IntervalInfo* info = Find(interval);
    if (!info) return {};
    return count <= 1.0f ? info->singular : info->plural;
}

std::string Duration::ToString() const {
    std::string text;
    float remainder = secondsValue;
    for (auto it = INTERVALS.rbegin(); it != INTERVALS.rend(); ++it) {
        if (!(remainder >= it->seconds)) continue;
        const float quotient = remainder / it->seconds;
        if (!text.empty()) text += ' ';
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, quotient);
        text.append(buffer, result.ptr);
        text += ' ';
        text += IntervalToString(it->interval, quotient);
        // The quotient is not rounded, so the first unit that fits takes the whole span; what
        // the subtraction would leave is float rounding, which must not print as "… 2 seconds".
        remainder = 0.0f;
    }
    return text;
}

}  // namespace qmodules::config
