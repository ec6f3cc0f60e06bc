/*
 * Keeps the analytics record of one user: identity, cohort dates and session counters.
 * InitializeUserData fills it from the clock and the platform, IsValid checks it, and Populate
 * copies it into an event dictionary. WriteFields and AppendJson both turn it into JSON, one
 * through a JSON object and the other straight into text, and ReadFields takes it back. These
 * three depend on the same key names, so a new stored field has to be added to each of them.
 */
#include "qmodules/analytics/AnalyticsUserData.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "JsonText.h"
#include "engine/platform/Platform.h"

namespace qmodules::analytics {
namespace {

// True for an empty string too, so IsValid turns down text fields that were never filled.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

// A plain pointer without ownership: a replacement clock must stay alive for as long as it is set
// here.
const ITimeProvider* AnalyticsUserData::clock = &UtcNowProvider::instance;

void AnalyticsUserData::InitializeUserData() {
    // Read once, so that the cohort fields below all describe the same instant, even around
    // midnight.
    const BinaryDate now = clock->time();
    lastSessionDateTime = now.ToBinary();
    appName = engine::Platform::ProductName();
    cohortDateTime = now.ToBinary();
    cohortDay = now.DayText();
    cohortDayNumber = now.DayOfYear();
    cohortYearNumber = now.Year();
    cohortWeekday = GetWeekdayNumber(now);
    cohortWeekNumber = GetWeekNumber(now);
    // Starts out equal to appVersion, but the tracker's StartSession refreshes only appVersion, so
    // this one keeps the version the user began with.
    startVersion = engine::Platform::ApplicationVersion();
    deviceId = engine::Platform::DeviceIdentifier();
    deviceType = GetDeviceType();
    appVersion = engine::Platform::ApplicationVersion();
    activeDaysAfterInstall = 0;
    timeSpentInGame = 0;
    isNewUser = true;
    installParamChanged.clear();
}

// A session count of 0 is accepted, as a new record has had no session yet. A day or year number
// of 0 is refused, because a filled-in date cannot produce it. The advertising id is not checked
// and may be empty.
bool AnalyticsUserData::IsValid() const {
    return !Blank(appName) && !Blank(deviceId) && !Blank(cohortDay) && !Blank(startVersion) && !Blank(appVersion) &&
           !Blank(deviceType) && cohortDayNumber > 0 && cohortYearNumber > 0 && sessionCount >= 0 &&
           timeSpentInGame >= 0;
}

// The dictionary must not hold these keys yet: AddUnique throws on a duplicate. The 32-bit
// counters are widened by hand because AnalyticsValue stores integers as std::int64_t.
void AnalyticsUserData::Populate(AnalyticsDictionary& dictionary) const {
    namespace K = UserData_AnalyticsModule;
    const auto add = [&](std::string_view key, const auto& value) { AddUnique(dictionary, key, value); };
    add(K::APP_NAME, appName);
    add(K::DEVICE_ID, deviceId);
    add(K::IDFA_GAID, idfa_gaid);
    add(K::COHORT_DAY, cohortDay);
    add(K::COHORT_DAY_NUMBER, std::int64_t{cohortDayNumber});
    add(K::COHORT_YEAR_NUMBER, std::int64_t{cohortYearNumber});
    add(K::COHORT_WEEKDAY, std::int64_t{cohortWeekday});
    add(K::COHORT_WEEK_NUMBER, std::int64_t{cohortWeekNumber});
    add(K::START_VERSION, startVersion);
    add(K::DEVICE_TYPE, deviceType);
    add(K::APP_VERSION, appVersion);
    add(K::SESSION_COUNT, std::int64_t{sessionCount});
    add(K::DAYS_AFTER_INSTALL, std::int64_t{daysAfterInstall});
    add(K::ACTIVE_DAYS_AFTER_INSTALL, std::int64_t{activeDaysAfterInstall});
    add(K::TIME_SPENT_IN_GAME, std::int64_t{timeSpentInGame});
    add(K::INSTALL_PARAMETERS_UPDATED, installParamChanged);
    // Comes from the running module and not from the stored record, so it is right even for a
    // record saved by another build.
    add(K::ANALYTICS_MODULE_VERSION, std::string_view(MODULE_VERSION));
}

std::int32_t AnalyticsUserData::GetWeekdayNumber(BinaryDate date) {
    // Indexed with Sunday as 0, which becomes 7, while Monday to Saturday keep 1 to 6. An index
    // outside the table gives -1.
    static constexpr std::int32_t TABLE[] = {7, 1, 2, 3, 4, 5, 6};
    const int day = date.DayOfWeek();
    return day >= 0 && day <= 6 ? TABLE[day] : -1;
}

// Weeks begin on Monday, and week 1 is the one holding 1 January, however short. If 1 January is a
// Thursday, j is 3: Sunday the 4th has d = 3, so 6 / 7 + 1 = 1, and Monday the 5th has d = 4, so 7
// / 7 + 1 = 2. This differs from ISO 8601, where early January can belong to the last week of the
// year before.
std::int32_t AnalyticsUserData::GetWeekNumber(BinaryDate date) {
    const int d = date.DayOfYear() - 1;
    const BinaryDate first = BinaryDate::FromDate(date.Year(), 1, 1);
    const int j = (first.DayOfWeek() + 6) % 7;  // Monday = 0 … Sunday = 6
    return (d + j) / 7 + 1;
}

std::string AnalyticsUserData::GetDeviceType() {
    const auto screen = engine::Platform::ScreenSize();
    const float dpi = engine::Platform::Dpi();
    // Written as a negation so that NaN is caught along with zero and negative values; none of
    // them could be divided by sensibly.
    if (!(dpi > 0.0f)) return "phone";
    const double w = screen.x / static_cast<double>(dpi);
    const double h = screen.y / static_cast<double>(dpi);
    // Compares the screen diagonal in inches. 2048 x 1536 pixels at 264 dpi is about 9.7 inches
    // and gives "tab"; 1080 x 1920 at 480 dpi is about 4.6 and gives "phone", as does exactly 7.
    return std::sqrt(w * w + h * h) > 7.0 ? "tab" : "phone";
}

std::string AnalyticsUserData::ToString() const {
    std::string text;
    text += "appName: " + appName + "\n";
    text += "deviceId: " + deviceId + "\n";
    text += "cohortDay: " + cohortDay + "\n";
    text += "sessionCount: " + std::to_string(sessionCount) + "\n";
    text += "daysAfterInstall: " + std::to_string(daysAfterInstall) + "\n";
    text += "timeSpentInGame: " + std::to_string(timeSpentInGame) + "\n";
    text += "hasOpenSession: " + std::string(hasOpenSession ? "true" : "false") + "\n";
    return text + ToJson();
}

// The ordered JSON type keeps the keys in the order they are set here, which matches the order in
// AppendJson.
void AnalyticsUserData::WriteFields(nlohmann::ordered_json& o) const {
    o["appName"] = appName;
    o["deviceId"] = deviceId;
    o["deviceType"] = deviceType;
    o["idfa_gaid"] = idfa_gaid;
    o["cohortDateTime"] = cohortDateTime;
    o["cohortDay"] = cohortDay;
    o["cohortDayNumber"] = cohortDayNumber;
    o["cohortYearNumber"] = cohortYearNumber;
    o["cohortWeekday"] = cohortWeekday;
    o["cohortWeekNumber"] = cohortWeekNumber;
    o["startVersion"] = startVersion;
    o["appVersion"] = appVersion;
    o["sessionCount"] = sessionCount;
    o["sessionDuringDayCount"] = sessionDuringDayCount;
    o["daysAfterInstall"] = daysAfterInstall;
    o["activeDaysAfterInstall"] = activeDaysAfterInstall;
    o["timeSpentInGame"] = timeSpentInGame;
    o["installParamChanged"] = installParamChanged;
    o["isNewUser"] = isNewUser;
    o["lastSessionDateTime"] = lastSessionDateTime;
    o["pauseSessionDateTime"] = pauseSessionDateTime;
    o["hasOpenSession"] = hasOpenSession;
    o["lastSeen"] = lastSeen;
    o["hasPausedTime"] = hasPausedTime;
}

// Builds the text directly, without an intermediate JSON object. The output string must be empty
// on entry, because the comma logic goes by its length.
bool AnalyticsUserData::AppendJson(std::string& out) const {
    const auto key = [&out](const char* name) {
        // After the opening brace the length is 1, so the first key gets no comma and later ones
        // do. Key names are added without escaping and must therefore be plain text.
        out += out.size() > 1 ? ",\"" : "\"";
        out += name;
        out += "\":";
    };
    const auto text = [&](const char* name, const std::string& value) {
        key(name);
        AppendJsonString(out, value);
    };
    const auto number = [&](const char* name, std::int64_t value) {
        key(name);
        AppendJsonInteger(out, value);
    };
    const auto flag = [&](const char* name, bool value) {
        key(name);
        out += value ? "true" : "false";
    };
    out += '{';
    // Written only here: WriteFields does not set this key and ReadFields does not look for it.
    text("storedSettingsKey", storedSettingsKey);
    text("appName", appName);
    text("deviceId", deviceId);
    text("deviceType", deviceType);
    text("idfa_gaid", idfa_gaid);
    number("cohortDateTime", cohortDateTime);
    text("cohortDay", cohortDay);
    number("cohortDayNumber", cohortDayNumber);
    number("cohortYearNumber", cohortYearNumber);
    number("cohortWeekday", cohortWeekday);
    number("cohortWeekNumber", cohortWeekNumber);
    text("startVersion", startVersion);
    text("appVersion", appVersion);
    number("sessionCount", sessionCount);
    number("sessionDuringDayCount", sessionDuringDayCount);
    number("daysAfterInstall", daysAfterInstall);
    number("activeDaysAfterInstall", activeDaysAfterInstall);
    number("timeSpentInGame", timeSpentInGame);
    text("installParamChanged", installParamChanged);
    flag("isNewUser", isNewUser);
    number("lastSessionDateTime", lastSessionDateTime);
    number("pauseSessionDateTime", pauseSessionDateTime);
    flag("hasOpenSession", hasOpenSession);
    number("lastSeen", lastSeen);
    flag("hasPausedTime", hasPausedTime);
    out += '}';
    return true;
}

// Missing keys leave their fields untouched, so a record stored without some of them still loads.
// A value of the wrong type makes get_to throw, and the fields read before it keep their new
// values.
void AnalyticsUserData::ReadFields(const nlohmann::json& o) {
    const auto read = [&](const char* key, auto& field) {
        if (auto it = o.find(key); it != o.end()) it->get_to(field);
    };
    read("appName", appName);
    read("deviceId", deviceId);
    read("deviceType", deviceType);
    read("idfa_gaid", idfa_gaid);
    read("cohortDateTime", cohortDateTime);
    read("cohortDay", cohortDay);
    read("cohortDayNumber", cohortDayNumber);
    read("cohortYearNumber", cohortYearNumber);
    read("cohortWeekday", cohortWeekday);
    read("cohortWeekNumber", cohortWeekNumber);
    read("startVersion", startVersion);
    read("appVersion", appVersion);
    read("sessionCount", sessionCount);
    read("sessionDuringDayCount", sessionDuringDayCount);
    read("daysAfterInstall", daysAfterInstall);
    read("activeDaysAfterInstall", activeDaysAfterInstall);
    read("timeSpentInGame", timeSpentInGame);
    read("installParamChanged", installParamChanged);
    read("isNewUser", isNewUser);
    read("lastSessionDateTime", lastSessionDateTime);
    read("pauseSessionDateTime", pauseSessionDateTime);
    read("hasOpenSession", hasOpenSession);
    read("lastSeen", lastSeen);
    read("hasPausedTime", hasPausedTime);
}

}  // namespace qmodules::analytics
