#include "qmodules/analytics/TimeProviders.h"

#include <chrono>
#include <cstdio>

namespace qmodules::analytics {
namespace {

using namespace std::chrono;

sys_days DayOf(const BinaryDate& date) {
    const std::int64_t unixDays = (date.ticks - BinaryDate::UNIX_EPOCH_TICKS) >= 0
                                      ? (date.ticks - BinaryDate::UNIX_EPOCH_TICKS) / BinaryDate::TICKS_PER_DAY
                                      : -((BinaryDate::UNIX_EPOCH_TICKS - date.ticks + BinaryDate::TICKS_PER_DAY - 1) /
                                          BinaryDate::TICKS_PER_DAY);
    return sys_days{days{unixDays}};
}

}  // namespace

UtcNowProvider UtcNowProvider::instance;

BinaryDate UtcNowProvider::time() const {
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return BinaryDate::FromUnixMilliseconds(ms);
}

BinaryDate BinaryDate::FromDate(int year, int month, int day, double seconds) {
    const sys_days date{std::chrono::year{year} / month / day};
    const std::int64_t unixDays = date.time_since_epoch().count();
    return BinaryDate{UNIX_EPOCH_TICKS + unixDays * TICKS_PER_DAY}.PlusSeconds(seconds);
}

int BinaryDate::Year() const { return static_cast<int>(year_month_day{DayOf(*this)}.year()); }

int BinaryDate::DayOfYear() const {
    const sys_days day = DayOf(*this);
    const year_month_day date{day};
    const sys_days first{date.year() / January / 1};
    return static_cast<int>((day - first).count()) + 1;
}

int BinaryDate::DayOfWeek() const { return static_cast<int>(weekday{DayOf(*this)}.c_encoding()); }

std::string BinaryDate::DayText() const {
    const year_month_day date{DayOf(*this)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace qmodules::analytics
