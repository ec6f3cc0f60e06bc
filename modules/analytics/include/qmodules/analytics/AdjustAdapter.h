#pragma once
// The attribution service's adapter: its start, event and ad-revenue forwarding, the attribution
// listener, the time limit and the once-only progression events.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Completion.h"
#include "engine/async/Task.h"
#include "qmodules/analytics/AnalyticsModuleSettings.h"
#include "qmodules/analytics/InstallParameters.h"

namespace qmodules::analytics {

class AnalyticsModuleTracker;

/// What the module passes to the attribution library when it starts it.
struct AdjustConfig {
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose = 1, Debug, Info, Warn, Error, Assert, Suppress };

    std::string appToken;
    Environment environment = Environment::Sandbox;
    bool allowSuppressLogLevel = true;
    LogLevel logLevel = LogLevel::Verbose;
    bool sendInBackground = true;
    bool eventBufferingEnabled = true;
    std::string urlStrategy = "india";
    bool needsCost = true;
    /// Called by the library on any thread whenever the attribution is known or changes.
    std::function<void(AttributionRecord)> attributionChanged;
    /// Called by the library with the deferred deep link after install.
    std::function<void(std::string)> deferredDeeplink;
};

/// The attribution library as the adapter uses it.
class IAdjustLibrary {
public:
    virtual ~IAdjustLibrary() = default;
    virtual void Start(AdjustConfig config) = 0;
    /// An event: its token and callback parameters as text.
    virtual void TrackEvent(const std::string& token,
                            const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
    virtual void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                const std::string& network, const std::string& unit, const std::string& placement) = 0;
};

class IAdjustAdapter {
public:
    virtual ~IAdjustAdapter() = default;
    virtual void Initialize(InstallParameters& installParameters) = 0;
    virtual void TrackEvent(const std::string& eventName, const AnalyticsDictionary& parameters) = 0;
    virtual void AdRevenueTracked(std::optional<double> revenue, const std::string& adRevenueNetwork,
                                  const std::string& adRevenueUnit, const std::string& adRevenuePlacement) = 0;
    std::function<void(const std::string&)> DeferredDeeplinkReceived;
};

/// Events flow at once: there is no attribution to wait for.
class AdjustAdapterDisabled : public IAdjustAdapter {
public:
    void Initialize(InstallParameters& installParameters) override { installParameters.Timeout(); }
    void TrackEvent(const std::string&, const AnalyticsDictionary&) override {}
    void AdRevenueTracked(std::optional<double>, const std::string&, const std::string&, const std::string&) override {}
};

class AdjustAdapterEnabled : public IAdjustAdapter {
public:
    static constexpr std::string_view PROGRESSION_EVENTS_TRACKED_KEY = "PROGRESSION_EVENTS_TRACKED_KEY";
    using OnAttributionChanged = std::function<void(const IAttributionData&)>;

    AdjustAdapterEnabled(const AnalyticsModuleSettings& settings, AnalyticsModuleTracker& analyticsTracker,
                         OnAttributionChanged onAttributionChanged, IAdjustLibrary& library);

    /// Starts the attribution listener, then the time limit, then the library. An environment or
    /// log level outside its enumeration throws std::out_of_range.
    void Initialize(InstallParameters& installParameters) override;
    void TrackEvent(const std::string& eventName, const AnalyticsDictionary& parameters) override;
    void AdRevenueTracked(std::optional<double> revenue, const std::string& adRevenueNetwork,
                          const std::string& adRevenueUnit, const std::string& adRevenuePlacement) override;

    const std::vector<std::string>& ProgressionEventsTracked() const { return m_progressionEventsTracked; }

private:
    engine::Task<void> SynchronizeAttributionChangedWithMainThread();
    engine::Task<void> CheckForAttributionTimeout(InstallParameters& installParameters);
    /// Main thread: completes the waiting completion; dropped when it has already completed.
    void AttributionChangedDelegate(AttributionRecord attribution);

    const AnalyticsModuleSettings& m_settings;
    AnalyticsModuleTracker& m_analyticsTracker;
    OnAttributionChanged m_onAttributionChanged;
    IAdjustLibrary& m_library;
    std::vector<std::string> m_progressionEventsTracked;
    engine::Completion<AttributionRecord> m_attributionChangedCompletion;
    std::vector<std::pair<std::string, std::string>> m_parameters;
    // The adapter's routines end with it.
    engine::Task<void> m_listener;
    engine::Task<void> m_timeout;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// `{"list":[…]}` texts of a list of names.
struct JsonListUtility {
    static std::string ToJson(const std::vector<std::string>& list);
    static std::vector<std::string> FromJson(const std::string& json);
};

}  // namespace qmodules::analytics
