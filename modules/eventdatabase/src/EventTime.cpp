/*
 * Converts event times between the clock, a stored 64-bit integer and text. ToStored shifts the
 * count by TICKS_AT_UNIX_EPOCH and sets KIND_UNIVERSAL on it; FromStored masks the value and
 * shifts it back.
 */
#include "qmodules/eventdatabase/EventTime.h"

#include <algorithm>
#include <cstdio>

namespace qmodules::events::event_time {

EventTime Now() { return std::chrono::floor<EventTicks>(std::chrono::system_clock::now()); }

std::int64_t ToStored(EventTime time) {
    // A time outside 0 to MAX_TICKS is pinned to the nearer end, so it reads back changed.
    const std::int64_t ticks =
        std::clamp<std::int64_t>(time.time_since_epoch().count() + TICKS_AT_UNIX_EPOCH, 0, MAX_TICKS);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | KIND_UNIVERSAL);
}

std::optional<EventTime> FromStored(std::int64_t stored) {
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) & TICKS_MASK);
    if (ticks > MAX_TICKS) return std::nullopt;
    return EventTime(EventTicks(ticks - TICKS_AT_UNIX_EPOCH));
}

std::string ToText(EventTime time) {
    using namespace std::chrono;
    // floor rounds towards the past, so inDay is not negative before 1970: one second before the
    // epoch gives 1969-12-31 and 23:59:59.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const auto inDay = time - day;
    const hh_mm_ss<EventTicks> clock{inDay};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<long long>(clock.subseconds().count()));
    return text;
}

}  // namespace qmodules::events::event_time
