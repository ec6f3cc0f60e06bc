#pragma once
// Moments as the analytics records store them, and the clocks that tell the time.

#include <cstdint>
#include <string>

namespace qmodules::analytics {

/// A moment in the binary date format: 100-nanosecond ticks since 0001-01-01 00:00:00, with
/// bit 62 set for a universal-time value (the only kind written here). A stored 0 is 0001-01-01.
struct BinaryDate {
    static constexpr std::int64_t UTC_FLAG = std::int64_t{1} << 62;
    static constexpr std::int64_t TICKS_MASK = UTC_FLAG - 1;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
    /// Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    std::int64_t ticks = 0;

    static BinaryDate FromBinary(std::int64_t binary) { return {binary & TICKS_MASK}; }
    std::int64_t ToBinary() const { return ticks | UTC_FLAG; }
    static BinaryDate FromUnixMilliseconds(std::int64_t ms) { return {UNIX_EPOCH_TICKS + ms * 10'000}; }
    std::int64_t UnixMilliseconds() const { return (ticks - UNIX_EPOCH_TICKS) / 10'000; }
    /// A date of the proleptic Gregorian calendar, at midnight plus `seconds`.
    static BinaryDate FromDate(int year, int month, int day, double seconds = 0.0);

    int Year() const;
    /// 1–366.
    int DayOfYear() const;
    /// Sunday = 0 … Saturday = 6.
    int DayOfWeek() const;
    /// "yyyy-MM-dd".
    std::string DayText() const;
    /// Seconds from `earlier` to this moment.
    double SecondsSince(BinaryDate earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(TICKS_PER_SECOND);
    }
    BinaryDate PlusSeconds(double seconds) const {
        return {ticks + static_cast<std::int64_t>(seconds * static_cast<double>(TICKS_PER_SECOND))};
    }
    auto operator<=>(const BinaryDate&) const = default;
};

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual BinaryDate time() const = 0;
};

/// The current universal time.
class UtcNowProvider : public ITimeProvider {
public:
    static UtcNowProvider instance;
    BinaryDate time() const override;
};

/// A fixed moment (a session completed at its last pause), or a clock a test moves.
class CustomTimeProvider : public ITimeProvider {
public:
    explicit CustomTimeProvider(BinaryDate time) : m_time(time) {}
    BinaryDate time() const override { return m_time; }
    void Set(BinaryDate time) { m_time = time; }
    void AdvanceSeconds(double seconds) { m_time = m_time.PlusSeconds(seconds); }

private:
    BinaryDate m_time;
};

}  // namespace qmodules::analytics
