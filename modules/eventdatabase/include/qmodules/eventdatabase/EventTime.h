#pragma once
// Send times of an event database and their stored form: 100-nanosecond ticks since the start of
// year 1, with a mark for universal time.

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>

namespace qmodules::events {

/// 100 nanoseconds, the unit of the stored form.
using EventTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
/// A moment in universal time at the resolution the stored form keeps.
using EventTime = std::chrono::time_point<std::chrono::system_clock, EventTicks>;

namespace event_time {

/// Ticks from 0001-01-01T00:00:00 (proleptic Gregorian) to 1970-01-01T00:00:00.
inline constexpr std::int64_t TICKS_AT_UNIX_EPOCH = 621'355'968'000'000'000;
/// Ticks of 9999-12-31T23:59:59.9999999, the last moment the stored form can hold.
inline constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
/// The top two bits of a stored time: 01 marks universal time.
inline constexpr std::uint64_t KIND_UNIVERSAL = 0x4000'0000'0000'0000ULL;
inline constexpr std::uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFULL;

/// Now, in universal time, cut to whole ticks so that it survives the stored form unchanged.
EventTime Now();

/// The stored integer of a time: its ticks since year 1 in the low 62 bits, 01 above them. A time
/// outside year 1 to 9999 is clamped to that range.
std::int64_t ToStored(EventTime time);

/// The time a stored integer holds, or nothing when its ticks lie outside year 1 to 9999. The low
/// 62 bits are read as universal time whatever the top two bits say.
std::optional<EventTime> FromStored(std::int64_t stored);

/// ISO 8601 in universal time with the ticks as a fraction: "2026-12-30T06:05:09.1234567Z".
std::string ToText(EventTime time);

}  // namespace event_time
}  // namespace qmodules::events
