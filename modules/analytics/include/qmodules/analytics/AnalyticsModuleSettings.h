#pragma once
// The analytics module's settings asset, read from the packaged resource "Analytics/Settings".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "qmodules/analytics/AScriptableTracker.h"

namespace qmodules::analytics {

enum class EnvironmentType : std::int32_t { Development = 0, Production = 1 };
enum class LogLevel : std::int32_t { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Assert = 5, Suppress = 6 };

/// Fields keep the names and defaults of the authored asset. `trackers` names tracker assets;
/// whoever starts the module resolves the names to the tracker objects (see `ResolveTrackers`).
struct AnalyticsModuleSettings {
    static constexpr std::string_view SETTINGS_RESOURCE_PATH = "Analytics/Settings";
    static constexpr std::string_view SETTINGS_FOLDER_PATH = "Assets/Resources/Analytics/";
    static constexpr std::string_view SETTINGS_FULL_PATH = "Assets/Resources/Analytics//Settings";

    /// In seconds, the maximum time a game is allowed to be paused before a session is considered complete.
    float maxSessionPauseTime = 300.0f;
    bool enableAmplitudeAndroid = true;
    bool enableAmplitudeIos = true;
    std::string amplitudeApiKey;
    bool enableAmplitudeLogs = false;
    bool trackCarrier = false;
    bool trackAdvertisingId = true;
    bool trackCity = true;
    bool trackIPAddress = true;
    bool trackIDFV = true;
    bool trackIDFA = true;
    bool trackCountry = true;
    bool enableFirebaseAndroid = false;
    bool enableFirebaseIOS = false;
    bool enableAdjustAndroid = true;
    bool enableAdjustIos = true;
    std::string adjustIosAppToken;
    std::string adjustAndroidAppToken;
    EnvironmentType adjustEnvironment = EnvironmentType::Development;
    LogLevel adjustLogLevel = LogLevel::Verbose;
    /// Only for iOS.
    std::string adjustSigSdkFile;
    float maxWaitForInstallParameters = 10.0f;
    float simulateDelayForInstallParameters = 0.0f;
    /// Names of the tracker assets the module drives.
    std::vector<std::string> trackerNames;
    /// The trackers, once resolved.
    std::vector<std::shared_ptr<AScriptableTracker<>>> trackers;

    /// The upload of delivered Amplitude events: the service's HTTP address (empty: no upload;
    /// the events are still written to the data folder). The key is `amplitudeApiKey`.
    std::string amplitudeUploadUrl;
    /// Time limit in seconds of one upload request.
    float amplitudeUploadTimeout = 30.0f;
    /// An upload starts when this many events wait, or when the oldest has waited
    /// `amplitudeUploadInterval` seconds (and when the application leaves or quits).
    std::int32_t amplitudeUploadThreshold = 30;
    float amplitudeUploadInterval = 30.0f;
    /// The local attribution source's asset (see LocalAttributionSource).
    std::string localAttributionResource = "Analytics/LocalAttribution";

    bool isAmplitudeEnabled() const { return enableAmplitudeAndroid; }
    bool isFirebaseEnabled() const { return enableFirebaseAndroid; }
    bool isAdjustEnabled() const { return enableAdjustAndroid; }
    const std::string& adjustAppToken() const { return adjustAndroidAppToken; }

    /// Finds each named tracker; a name the resolver does not know is an error ("unknown tracker").
    bool ResolveTrackers(const std::function<std::shared_ptr<AScriptableTracker<>>(const std::string&)>& resolve,
                         std::vector<std::string>& errors);

    /// The authoring check: an Amplitude key and an Adjust token when those services are on.
    bool IsValid(std::vector<std::string>& errors);

    /// The packaged asset; a missing or broken asset is an error in `error`.
    static std::optional<AnalyticsModuleSettings> Load(std::string* error = nullptr);

private:
    std::vector<std::string> m_errors;
};

void from_json(const nlohmann::json& json, AnalyticsModuleSettings& settings);

}  // namespace qmodules::analytics
