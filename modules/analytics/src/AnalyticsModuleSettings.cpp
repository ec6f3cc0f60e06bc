/*
 * Reads the analytics settings, turns the configured tracker names into tracker objects and checks
 * the keys that the enabled services need. from_json copies JSON keys onto the fields, and Load
 * asks the engine for the settings asset and hands its failure text on. ResolveTrackers works from
 * trackerNames, so it belongs after the settings have been read. It adds to the caller's error
 * list, while IsValid replaces that list.
 */
#include "qmodules/analytics/AnalyticsModuleSettings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets/SettingsAsset.h"

namespace qmodules::analytics {
namespace {

// An empty string counts as blank, because all_of is true for an empty range. The cast is needed
// since isspace is undefined for negative char values.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

// A key missing from the JSON leaves its field as it was, so defaults in s survive a partial file.
// A present key whose type cannot be converted makes get_to throw.
void from_json(const nlohmann::json& j, AnalyticsModuleSettings& s) {
    const auto read = [&](const char* key, auto& field) {
        if (auto it = j.find(key); it != j.end()) it->get_to(field);
    };
    read("maxSessionPauseTime", s.maxSessionPauseTime);
    read("enableAmplitudeAndroid", s.enableAmplitudeAndroid);
    read("enableAmplitudeIos", s.enableAmplitudeIos);
    read("amplitudeApiKey", s.amplitudeApiKey);
    read("enableAmplitudeLogs", s.enableAmplitudeLogs);
    read("trackCarrier", s.trackCarrier);
    read("trackAdvertisingId", s.trackAdvertisingId);
    read("trackCity", s.trackCity);
    read("trackIPAddress", s.trackIPAddress);
    read("trackIDFV", s.trackIDFV);
    read("trackIDFA", s.trackIDFA);
    read("trackCountry", s.trackCountry);
    read("enableFirebaseAndroid", s.enableFirebaseAndroid);
    read("enableFirebaseIOS", s.enableFirebaseIOS);
    read("enableAdjustAndroid", s.enableAdjustAndroid);
    read("enableAdjustIos", s.enableAdjustIos);
    read("adjustIosAppToken", s.adjustIosAppToken);
    read("adjustAndroidAppToken", s.adjustAndroidAppToken);
    // The enum travels as an integer seeded with the current value, so a missing key casts back to
    // the same enumerator.
    std::int32_t environment = static_cast<std::int32_t>(s.adjustEnvironment);
    read("adjustEnvironment", environment);
    s.adjustEnvironment = static_cast<EnvironmentType>(environment);
    std::int32_t level = static_cast<std::int32_t>(s.adjustLogLevel);
    read("adjustLogLevel", level);
    s.adjustLogLevel = static_cast<LogLevel>(level);
    read("adjustSigSdkFile", s.adjustSigSdkFile);
    read("maxWaitForInstallParameters", s.maxWaitForInstallParameters);
    read("simulateDelayForInstallParameters", s.simulateDelayForInstallParameters);
    read("trackers", s.trackerNames);
    read("amplitudeUploadUrl", s.amplitudeUploadUrl);
    read("amplitudeUploadTimeout", s.amplitudeUploadTimeout);
    read("amplitudeUploadThreshold", s.amplitudeUploadThreshold);
    read("amplitudeUploadInterval", s.amplitudeUploadInterval);
    read("localAttributionResource", s.localAttributionResource);
}

std::optional<AnalyticsModuleSettings> AnalyticsModuleSettings::Load(std::string* error) {
    auto loaded = engine::LoadSettingsAsset<AnalyticsModuleSettings>(SETTINGS_RESOURCE_PATH);
    if (!loaded) {
        if (error != nullptr) *error = loaded.Error();
        return std::nullopt;
    }
    return std::move(loaded).Value();
}

// Rebuilds trackers from scratch, so a second call does not double them. An unknown name does not
// stop the loop: for names A, X, B with only X unknown, trackers holds A and B, one message is
// added and the result is false. With an empty resolve function, every name fails this way.
bool AnalyticsModuleSettings::ResolveTrackers(
    const std::function<std::shared_ptr<AScriptableTracker<>>(const std::string&)>& resolve,
    std::vector<std::string>& errors) {
    trackers.clear();
    bool ok = true;
    for (const std::string& name : trackerNames) {
        auto tracker = resolve ? resolve(name) : nullptr;
        if (!tracker) {
            errors.push_back("unknown tracker \"" + name + "\"");
            ok = false;
            continue;
        }
        trackers.push_back(std::move(tracker));
    }
    return ok;
}

bool AnalyticsModuleSettings::IsValid(std::vector<std::string>& errors) {
    m_errors.clear();
    if (isAmplitudeEnabled() && Blank(amplitudeApiKey)) m_errors.emplace_back("Invalid Amplitude key");
    if (isAdjustEnabled() && Blank(adjustAppToken())) m_errors.emplace_back("Adjust app token cannot be empty");
    // Overwrites the caller's list, so messages gathered there earlier, for instance by
    // ResolveTrackers, must be kept elsewhere first.
    errors = m_errors;
    return m_errors.empty();
}

}  // namespace qmodules::analytics
