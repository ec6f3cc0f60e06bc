#pragma once
// A time span in seconds with a text form such as "1.5 min" or "2 weeks".

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qmodules::config {

/// A malformed number or an unknown unit word in a duration text.
class DurationFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A span of time. Its text form is a number, one blank and a unit word ("90 s", "1.5 min",
/// "1 day", "2 w"); printing uses the largest unit that fits, so 90 seconds print as
/// "1.5 minutes".
class Duration {
public:
    enum class Interval : std::int32_t {
        SECOND = 0,
        MINUTE = 1,
        HOUR = 2,
        DAY = 3,
        WEEK = 4,
    };

    float secondsValue = 0.0f;

    Duration() = default;
    /// Parses the text (see ParseToSeconds); throws as ParseToSeconds does.
    explicit Duration(std::string_view textDescription) : secondsValue(ParseToSeconds(textDescription)) {}
    explicit Duration(float seconds) : secondsValue(seconds) {}

    operator float() const { return secondsValue; }
    bool operator==(const Duration&) const = default;

    /// Seconds of "<number> <unit>". Throws std::invalid_argument unless splitting at every single
    /// blank gives exactly two parts, and DurationFormatError for a bad number or unit word. An
    /// empty number means 0 and an empty unit means seconds.
    static float ParseToSeconds(std::string_view textDescription);
    /// The unit a word names, case-sensitive ("min", "minutes" …); DurationFormatError with
    /// "Incorrect interval '<word>'" for any other word.
    static Interval ParseDurationInterval(std::string_view interval);
    /// Length of the unit in seconds; 0 for a value that is no unit.
    static float IntervalToSeconds(Interval interval);
    /// "minute" when count is at most 1, else "minutes" (and so on for each unit).
    static std::string_view IntervalToString(Interval interval, float count);

    /// "1.5 minutes", "1 hour"; empty below one second.
    std::string ToString() const;
};

}  // namespace qmodules::config
