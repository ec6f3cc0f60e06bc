#pragma once
// Who the installation is, when it began and how it is used: the session tracker's record.

#include <cstdint>
#include <string>
#include <string_view>

#include "qmodules/analytics/AUserData.h"
#include "qmodules/analytics/TimeProviders.h"

namespace qmodules::analytics {

/// The user-property keys of the record.
namespace UserData_AnalyticsModule {
inline constexpr std::string_view APP_NAME = "app";
inline constexpr std::string_view DEVICE_ID = "uuid";
inline constexpr std::string_view IDFA_GAID = "idfa_gaid";
inline constexpr std::string_view COHORT_DAY = "cohort_day";
inline constexpr std::string_view COHORT_DAY_NUMBER = "cohort_day_number";
inline constexpr std::string_view COHORT_YEAR_NUMBER = "cohort_year_number";
inline constexpr std::string_view COHORT_WEEKDAY = "cohort_weekday";
inline constexpr std::string_view COHORT_WEEK_NUMBER = "cohort_week_number";
inline constexpr std::string_view START_VERSION = "start_version";
inline constexpr std::string_view DEVICE_TYPE = "device_type";
inline constexpr std::string_view APP_VERSION = "app_version";
inline constexpr std::string_view SESSION_COUNT = "session";
inline constexpr std::string_view DAYS_AFTER_INSTALL = "days_after_install";
inline constexpr std::string_view ACTIVE_DAYS_AFTER_INSTALL = "active_days_after_install";
inline constexpr std::string_view TIME_SPENT_IN_GAME = "time_spent_in_game";
inline constexpr std::string_view INSTALL_PARAMETERS_UPDATED = "install_parameters_updated";
inline constexpr std::string_view ANALYTICS_MODULE_VERSION = "analytics_module_version";
}  // namespace UserData_AnalyticsModule

/// Stored as JSON text under "AnalyticsModule_User_Data"; dates are binary dates (TimeProviders.h).
class AnalyticsUserData : public AUserData {
public:
    static constexpr std::string_view MODULE_VERSION = "2.7.7";

    std::string appName;
    std::string deviceId;
    std::string deviceType;
    std::string idfa_gaid;
    std::int64_t cohortDateTime = 0;
    std::string cohortDay;
    std::int32_t cohortDayNumber = 0;
    std::int32_t cohortYearNumber = 0;
    std::int32_t cohortWeekday = 0;
    std::int32_t cohortWeekNumber = 0;
    std::string startVersion;
    std::string appVersion;
    std::int32_t sessionCount = 0;
    std::int32_t sessionDuringDayCount = 0;
    std::int32_t daysAfterInstall = 0;
    std::int32_t activeDaysAfterInstall = 0;
    std::int32_t timeSpentInGame = 0;
    std::string installParamChanged;
    bool isNewUser = false;
    std::int64_t lastSessionDateTime = 0;
    std::int64_t pauseSessionDateTime = 0;
    bool hasOpenSession = false;
    std::int64_t lastSeen = 0;
    bool hasPausedTime = false;

    /// The clock a fresh record reads; the current universal time unless a test sets another.
    static const ITimeProvider* clock;

    void InitializeUserData() override;
    bool IsValid() const override;
    void Populate(AnalyticsDictionary& dictionary) const override;

    /// Monday = 1 … Sunday = 7.
    static std::int32_t GetWeekdayNumber(BinaryDate date);
    /// Weeks begin on Monday; week 1 holds 1 January.
    static std::int32_t GetWeekNumber(BinaryDate date);
    /// "tab" above a 7-inch diagonal, else "phone".
    static std::string GetDeviceType();

    /// The main fields on lines, then the JSON text.
    std::string ToString() const;

protected:
    void WriteFields(nlohmann::ordered_json& object) const override;
    /// Saved with every event: written straight, as WriteFields would.
    bool AppendJson(std::string& out) const override;
    void ReadFields(const nlohmann::json& object) override;
};

}  // namespace qmodules::analytics
