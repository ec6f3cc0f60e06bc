#pragma once
// The analytics module: collects what the trackers report, holds it back until a session is open,
// the install parameters are known and the player has accepted the legal terms, and routes it.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/util/Signal.h"
#include "qmodules/analytics/AScriptableTracker.h"
#include "qmodules/analytics/Adapters.h"
#include "qmodules/analytics/AdjustAdapter.h"
#include "qmodules/analytics/AmplitudeUploader.h"
#include "qmodules/analytics/AnalyticsModuleSettings.h"
#include "qmodules/analytics/AnalyticsModuleTracker.h"
#include "qmodules/analytics/InstallParameters.h"
#include "qmodules/analytics/TrackEventCacheDataQueue.h"

namespace qmodules::analytics {

/// A component on the scene object "__AnalyticsModule__", kept across scene loads. Events move
/// through three holding places: the in-memory pre-session list (until a session is open), the
/// persisted queue (until the install parameters can be sent and delivery is allowed; then one a
/// frame), and the adapters. An event whose enqueue returned is on disk.
class AnalyticsModule : public engine::Component {
public:
    static constexpr std::string_view OBJECT_NAME = "__AnalyticsModule__";
    /// At most this many events wait for a session in memory; later ones are dropped (logged once).
    static constexpr std::size_t MAX_EVENTS_BEFORE_SESSION = 100;

    /// What the module needs from outside it.
    struct Dependencies {
        /// The advertising identifier (the consent module's); none: an empty identifier.
        std::function<engine::Task<std::string>()> advertisingIdentifier;
        /// Whether events may leave the device (the player has accepted the legal terms); until
        /// then they wait in the persisted queue. None: always.
        std::function<bool()> deliveryAllowed;
        /// The attribution library; none: the local attribution source of the settings.
        std::unique_ptr<IAdjustLibrary> adjustLibrary;
        /// Where delivered events are written as JSON lines; empty: "analytics" in the folder of
        /// the stored settings (nothing is written while they are kept in memory only).
        std::filesystem::path deliveredEventsFolder;
        /// Replaces the delivery (tests); none: the JSON lines (and the upload when configured).
        IDeliverySink* sink = nullptr;
        /// The clock of the session tracker; none: the current universal time.
        const ITimeProvider* clock = nullptr;
    };

    /// Makes the module's object and starts it. The start-up runs on its own (it waits for the
    /// advertising identifier and the install parameters); `StartupTask` ends with it.
    static AnalyticsModule& Initialize(AnalyticsModuleSettings settings, Dependencies dependencies,
                                       std::optional<std::string> customUserId = std::nullopt);

    AnalyticsModule(AnalyticsModuleSettings settings, Dependencies dependencies,
                    std::optional<std::string> customUserId);
    ~AnalyticsModule() override;

    bool isInitialized() const { return m_isInitialized; }
    /// False when a step of the start-up failed (logged with the step).
    bool HasFailed() const { return m_failed; }
    engine::Task<void>& StartupTask() { return m_startup; }

    /// The user properties of every tracker and the install parameters; the same map is refilled
    /// on every call. Before start-up has finished: empty, with an error logged.
    const AnalyticsDictionary& GetAllUserData();
    std::optional<AnalyticsValue> GetUserData(const std::string& key);

    /// Called with the deep-link text the attribution service delivers after install.
    std::function<void(const std::string&)> DeferredDeeplinkReceived;

    const AnalyticsModuleSettings& settings() const { return m_settings; }
    const TrackEventCacheDataQueue& Queue() const { return m_eventsToTrack; }
    const InstallParameters& installParameters() const { return m_installParameters; }
    AnalyticsModuleTracker* sessionTracker() const { return m_analyticsTracker.get(); }
    /// The Amplitude upload, or nullptr when the settings give no address and key.
    AmplitudeUploader* uploader() const { return m_uploader.get(); }
    std::size_t EventsBeforeSessionCount() const { return m_eventsBeforeSession.size(); }

    /// The engine's reports of leaving and re-entering the application, and of quitting.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct EventCache {
        std::string eventName;
        std::optional<AnalyticsDictionary> eventData;
        ETrackingEndpoint endPoint;
    };
    class Sink;

    engine::Task<void> InnerInitialize();
    void OnEvenTracked(const std::string& eventName, const AnalyticsDictionary* eventData, ETrackingEndpoint endPoint);
    void TrackEvent(const std::string& eventName, const AnalyticsDictionary* eventData, ETrackingEndpoint endPoint);
    void InternalTrackEvent(const std::string& eventName, AnalyticsDictionary& userDataDict,
                            AnalyticsDictionary& eventData, ETrackingEndpoint endPoint);
    void TrackRevenue(const std::string& itemId, std::int32_t quantity, float priceInUSD);
    void OnAdRevenueTracked(std::optional<double> revenue, const std::string& network, const std::string& unit,
                            const std::string& placement, ETrackingEndpoint endPoint);
    void OnAdjustAttributionChanged(const IAttributionData& attribution);
    bool DeliveryAllowed() const { return !m_dependencies.deliveryAllowed || m_dependencies.deliveryAllowed(); }
    void Fail(std::string_view step, std::string_view why);
    void MakeUploader();
    // Commits what a delivery outside the queue left in the stored settings (an event for upload).
    void CommitDelivery();
    void Unsubscribe();

    AnalyticsModuleSettings m_settings;
    Dependencies m_dependencies;
    std::optional<std::string> m_customUserId;
    bool m_isInitialized = false;
    bool m_failed = false;
    bool m_reportedPreSessionDrop = false;

    std::vector<EventCache> m_eventsBeforeSession;
    TrackEventCacheDataQueue m_eventsToTrack;
    AnalyticsDictionary m_eventDataDict;
    AnalyticsDictionary m_userDataDict;
    AnalyticsDictionary m_allUserData;
    std::unique_ptr<AmplitudeUploader> m_uploader;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<IAmplitudeAdapter> m_amplitude;
    std::unique_ptr<IFirebaseAdapter> m_firebase;
    std::unique_ptr<IAdjustLibrary> m_adjustLibrary;
    std::unique_ptr<IAdjustAdapter> m_adjust;
    InstallParameters m_installParameters;
    std::shared_ptr<AnalyticsModuleTracker> m_analyticsTracker;
    std::vector<std::shared_ptr<AScriptableTracker<>>> m_trackers;
    bool m_isApplicationPaused = false;

    // Subscriptions end with the module.
    AScriptableTracker<>::EventTracked::Handle m_eventHandle = 0;
    AScriptableTracker<>::RevenueTracked::Handle m_revenueHandle = 0;
    AScriptableTracker<>::AdRevenueTracked::Handle m_adRevenueHandle = 0;
    // The application's notifications live in the engine context, which may end before the
    // module: a connection that outlives its list ends nothing.
    engine::Connection m_pauseConnection;
    engine::Connection m_quitConnection;
    engine::Task<void> m_startup;
};

}  // namespace qmodules::analytics
