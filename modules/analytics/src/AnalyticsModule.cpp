/*
 * Takes the events that trackers raise, adds the trackers' event and user data, and passes them to
 * the Amplitude, Firebase or Adjust adapter. An event waits in m_eventsBeforeSession until a
 * session is open, and in the stored queue m_eventsToTrack until the install parameters are ready
 * and delivery is allowed; LateUpdate empties that queue. InnerInitialize is a coroutine that sets
 * everything up in a fixed order and may be suspended between steps, so events can arrive half-way
 * through. What the adapters deliver to the module's own Sink is written to a log, and Amplitude's
 * events also go to the uploader, which Update drives. Call-backs hold a bare pointer to the
 * module, so they have to be removed before it goes.
 */
#include "qmodules/analytics/AnalyticsModule.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/app/ApplicationEvents.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "qmodules/analytics/DeliveredEventLog.h"
#include "qmodules/analytics/LocalAttributionSource.h"
#include "qmodules/analytics/UserDataLoader.h"

namespace qmodules::analytics {

using Tracker = AScriptableTracker<>;

/// Writes delivered events as JSON lines, each with an insert id and its delivery time, and hands
/// Amplitude's to the upload (when there is one) with the same id and time.
class AnalyticsModule::Sink : public IDeliverySink {
public:
    // The module owns its sink, so the reference stays valid for the sink's life. Uploader and
    // tracker are looked up at each delivery and may be absent.
    Sink(std::filesystem::path folder, const AnalyticsModule& module) : m_log(std::move(folder)), m_module(module) {}

    void Deliver(std::string_view endpoint, const std::string& eventName, const AnalyticsDictionary* eventData,
                 const AnalyticsDictionary* userData) override {
        // Static, so that the reference below has something to bind to when there is no tracker.
        static const std::string NO_DEVICE;
        const std::string& deviceId =
            m_module.m_analyticsTracker ? m_module.m_analyticsTracker->Record().deviceId : NO_DEVICE;
        const std::int64_t now = UtcNowProvider::instance.time().UnixMilliseconds();
        const std::string& insertId = m_log.NextInsertId(deviceId);
        m_log.Write(endpoint, insertId, now, eventName, eventData, userData);
        // Adds the event to the uploader's queue; the upload itself comes later, from the
        // uploader's Update or Flush.
        if (m_module.m_uploader && endpoint == "amplitude") {
            AmplitudeEventIdentity identity;
            identity.deviceId = deviceId;
            identity.userId = m_module.m_customUserId;
            identity.insertId = insertId;
            identity.timeMs = now;
            identity.appVersion = engine::Platform::ApplicationVersion();
            identity.platform = engine::Platform::PlatformName();
            identity.osName = identity.platform;
            // The cast to unsigned char on the way in is needed because tolower is undefined for
            // negative values.
            std::transform(identity.osName.begin(), identity.osName.end(), identity.osName.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            m_module.m_uploader->Add(AmplitudeEventJson(identity, eventName, eventData, userData));
        }
    }

    void Flush() override {
        if (m_module.m_uploader) m_module.m_uploader->Flush();
    }

private:
    DeliveredEventLog m_log;
    const AnalyticsModule& m_module;
};

// Creates the scene object that carries the module and keeps it across scene changes. Returns
// while the start-up may still be waiting, so the module is not necessarily initialized yet.
AnalyticsModule& AnalyticsModule::Initialize(AnalyticsModuleSettings settings, Dependencies dependencies,
                                             std::optional<std::string> customUserId) {
    engine::SceneObject& object = engine::SceneObject::Create(std::string(OBJECT_NAME));
    engine::DontDestroyOnLoad(object);
    auto& module =
        object.AddComponent<AnalyticsModule>(std::move(settings), std::move(dependencies), std::move(customUserId));
    // The module owns the task before it starts, so OnDestroy can end a start-up that is still
    // suspended.
    module.m_startup = module.InnerInitialize();
    module.m_startup.Start();
    return module;
}

AnalyticsModule::AnalyticsModule(AnalyticsModuleSettings settings, Dependencies dependencies,
                                 std::optional<std::string> customUserId)
    : m_settings(std::move(settings)),
      m_dependencies(std::move(dependencies)),
      m_customUserId(std::move(customUserId)) {}

AnalyticsModule::~AnalyticsModule() { Unsubscribe(); }

// Logs the step that was under way. InnerInitialize uses it both for a missing session tracker and
// for exceptions.
void AnalyticsModule::Fail(std::string_view step, std::string_view why) {
    m_failed = true;
    engine::log::Error("analytics: start-up stopped at {}: {}; analytics stays off for this run", step, why);
}

// The order matters: the stored queue and the trackers come first, then the subscriptions, then
// the adapters, and the session opens only after the adapters have started.
engine::Task<void> AnalyticsModule::InnerInitialize() {
    if (m_isInitialized) co_return;
    // Declared outside the try block so that the handler can name the step that threw.
    const char* step = "reading the stored queue";
    try {
        m_eventsToTrack = TrackEventCacheDataQueue::Load();

        step = "reading the install parameters";
        m_installParameters = UserDataLoader::Load<InstallParameters>(InstallParameters::STORED_SETTINGS_KEY);

        step = "finding the session tracker";
        m_trackers = m_settings.trackers;
        // Null entries go first, because the sort and the loops below dereference every tracker.
        m_trackers.erase(std::remove(m_trackers.begin(), m_trackers.end(), nullptr), m_trackers.end());
        for (const auto& tracker : m_trackers) {
            // The first tracker of this type wins; it holds the session for the whole module.
            if (auto session = std::dynamic_pointer_cast<AnalyticsModuleTracker>(tracker)) {
                m_analyticsTracker = session;
                break;
            }
        }
        if (!m_analyticsTracker) {
            Fail(step, "no AnalyticsModuleTracker among the settings' trackers");
            co_return;
        }
        m_analyticsTracker->SetMaxSessionPauseTime(m_settings.maxSessionPauseTime);
        m_analyticsTracker->SetClock(m_dependencies.clock);
        // Stable, so trackers with equal executionOrder keep the order of the settings. The same
        // order applies wherever m_trackers is walked, above all when trackers fill in event data.
        std::stable_sort(m_trackers.begin(), m_trackers.end(),
                         [](const auto& a, const auto& b) { return a->executionOrder() < b->executionOrder(); });

        step = "subscribing to the trackers";
        // Subscribed before the first co_await: events raised while the start-up waits are caught
        // and kept by OnEvenTracked until a session is open.
        m_revenueHandle = Tracker::onRevenueTracked.Add([this](const std::string& item, std::int32_t quantity,
                                                               float price) { TrackRevenue(item, quantity, price); });
        m_eventHandle =
            Tracker::onEventTracked.Add([this](const std::string& name, const AnalyticsDictionary* data,
                                               ETrackingEndpoint endPoint) { OnEvenTracked(name, data, endPoint); });
        m_adRevenueHandle = Tracker::onAdRevenueTracked.Add(
            [this](std::optional<double> revenue, const std::string& network, const std::string& unit,
                   const std::string& placement,
                   ETrackingEndpoint endPoint) { OnAdRevenueTracked(revenue, network, unit, placement, endPoint); });
        m_pauseConnection = engine::ApplicationEvents::ApplicationPaused().Subscribe(
            [this](bool paused) { OnApplicationPause(paused); });
        m_quitConnection = engine::ApplicationEvents::ApplicationQuitting().Subscribe([this] { OnApplicationQuit(); });

        step = "making the adapters";
        std::filesystem::path folder = m_dependencies.deliveredEventsFolder;
        if (folder.empty()) {
            // A settings file /data/app/settings.json leads to the folder /data/app/analytics. A
            // folder given in the dependencies goes before this.
            const auto& file = engine::StoredSettings::Default().FilePath();
            if (!file.empty()) folder = file.parent_path() / "analytics";
        }
        if (m_settings.enableAmplitudeAndroid) MakeUploader();
        m_sink = std::make_unique<Sink>(folder, *this);
        // With a sink from the dependencies the adapters bypass the module's own, and with it the
        // log and the uploader's queue.
        IDeliverySink& sink = m_dependencies.sink != nullptr ? *m_dependencies.sink : *m_sink;
        // A switched-off service gets a Disabled adapter instead of a null pointer. Code that runs
        // after m_isInitialized is set can therefore call the adapter without a check.
        if (m_settings.enableAmplitudeAndroid) {
            m_amplitude = std::make_unique<AmplitudeAdapterEnabled>(m_settings, m_customUserId, sink);
        } else {
            m_amplitude = std::make_unique<AmplitudeAdapterDisabled>();
        }
        if (m_settings.enableFirebaseAndroid) {
            m_firebase = std::make_unique<FirebaseAdapterEnabled>();
        } else {
            m_firebase = std::make_unique<FirebaseAdapterDisabled>();
        }
        if (m_settings.enableAdjustAndroid) {
            // Ownership moves to the module, since the adapter below works with a reference to the
            // library. Without one from the dependencies, a local source takes its place.
            m_adjustLibrary = std::move(m_dependencies.adjustLibrary);
            if (!m_adjustLibrary) {
                m_adjustLibrary = std::make_unique<LocalAttributionSource>(
                    LocalAttributionSource::LoadSettings(m_settings.localAttributionResource), sink);
            }
            m_adjust = std::make_unique<AdjustAdapterEnabled>(
                m_settings, *m_analyticsTracker,
                [this](const IAttributionData& attribution) { OnAdjustAttributionChanged(attribution); },
                *m_adjustLibrary);
        } else {
            m_adjust = std::make_unique<AdjustAdapterDisabled>();
        }
        // The module's own handler is looked up when a link arrives, so one assigned after the
        // start-up is still called.
        m_adjust->DeferredDeeplinkReceived = [this](const std::string& link) {
            if (DeferredDeeplinkReceived) DeferredDeeplinkReceived(link);
        };

        step = "waiting for the advertising identifier";
        std::string advertisingId;
        // The start-up may be suspended here for several frames. Without a provider the identifier
        // stays empty and the start-up goes straight on.
        if (m_dependencies.advertisingIdentifier) advertisingId = co_await m_dependencies.advertisingIdentifier();
        m_analyticsTracker->SetIDFA_GAID(advertisingId);

        step = "starting the adapters";
        m_amplitude->Initialize();
        m_firebase->Initialize();
        m_adjust->Initialize(m_installParameters);

        step = "starting the session";
        m_analyticsTracker->StartSession();
        // Set before the trackers are initialized, so that GetAllUserData already answers if one
        // of them asks for it. Pause and quit are ignored up to this point.
        m_isInitialized = true;

        step = "starting the trackers";
        for (const auto& tracker : m_trackers) tracker->Initialize();

        step = "waiting for the install parameters";
        // Nothing follows this wait. Delivery does not depend on it: TrackEvent and LateUpdate ask
        // canBeSent() themselves.
        co_await m_installParameters.waitUntilCanBeSent();
    } catch (const std::exception& e) {
        Fail(step, e.what());
    }
}

// Leaves m_uploader null if no address is set or the options have a problem; the sink then only
// writes its log.
void AnalyticsModule::MakeUploader() {
    if (m_settings.amplitudeUploadUrl.empty()) return;
    AmplitudeUploader::Options options;
    options.url = m_settings.amplitudeUploadUrl;
    options.apiKey = m_settings.amplitudeApiKey;
    options.timeoutSeconds = m_settings.amplitudeUploadTimeout;
    // Raised to 1 before the cast: a negative setting such as -5 would turn into a huge unsigned
    // number, and the threshold would never be reached.
    options.threshold = static_cast<std::size_t>(std::max(1, m_settings.amplitudeUploadThreshold));
    options.intervalSeconds = m_settings.amplitudeUploadInterval;
    if (std::string problem = AmplitudeUploader::Problem(options); !problem.empty()) {
        engine::log::Error("analytics: no Amplitude upload: {}; delivered events are only written to the data folder",
                           problem);
        return;
    }
    // The uploader asks DeliveryAllowed before each batch, so events that already wait are held
    // back too if the answer changes.
    m_uploader = std::make_unique<AmplitudeUploader>(std::move(options), [this] { return DeliveryAllowed(); });
}

void AnalyticsModule::CommitDelivery() {
    // The uploader's Add changes the stored settings without saving them. Without an uploader
    // there is nothing of its kind to save.
    if (m_uploader) engine::StoredSettings::Default().Save();
}

// Runs from both OnDestroy and the destructor. Exchanging a handle for 0 makes sure that it is
// removed once.
void AnalyticsModule::Unsubscribe() {
    if (m_eventHandle != 0) Tracker::onEventTracked.Remove(std::exchange(m_eventHandle, 0));
    if (m_revenueHandle != 0) Tracker::onRevenueTracked.Remove(std::exchange(m_revenueHandle, 0));
    if (m_adRevenueHandle != 0) Tracker::onAdRevenueTracked.Remove(std::exchange(m_adRevenueHandle, 0));
    m_pauseConnection.Disconnect();
    m_quitConnection.Disconnect();
}

// The start-up task goes first, as it uses what is released after it. The adapter goes before the
// library that it refers to.
void AnalyticsModule::OnDestroy() {
    Unsubscribe();
    // The start-up and the adapters' routines end with the module.
    m_startup = {};
    m_adjust.reset();
    m_adjustLibrary.reset();
    // From here on the sink and CommitDelivery find no uploader and skip their part.
    m_uploader.reset();
}

// Keeps events until a session is open, then passes them on to TrackEvent.
void AnalyticsModule::OnEvenTracked(const std::string& eventName, const AnalyticsDictionary* eventData,
                                    ETrackingEndpoint endPoint) {
    if (!m_analyticsTracker || !m_analyticsTracker->hasOpenSession()) {
        // The newest events are the ones lost when the list is full, and the warning appears once.
        if (m_eventsBeforeSession.size() >= MAX_EVENTS_BEFORE_SESSION) {
            if (!m_reportedPreSessionDrop) {
                m_reportedPreSessionDrop = true;
                engine::log::Warn("analytics: {} events already wait for a session; {} and later ones are dropped",
                                  MAX_EVENTS_BEFORE_SESSION, eventName);
            }
            return;
        }
        // The data is copied, since the pointer belongs to the caller and the event is sent later.
        // No data stays distinct from empty data.
        m_eventsBeforeSession.push_back(
            {eventName, eventData != nullptr ? std::optional(*eventData) : std::nullopt, endPoint});
        return;
    }
    // The event that finds the session open goes before those that waited: with A and B waiting
    // and C arriving, the order is C, A, B.
    TrackEvent(eventName, eventData, endPoint);
    // The list is taken first: sending may raise events of its own.
    std::vector<EventCache> waiting = std::move(m_eventsBeforeSession);
    m_eventsBeforeSession.clear();
    for (const EventCache& cached : waiting) {
        TrackEvent(cached.eventName, cached.eventData ? &*cached.eventData : nullptr, cached.endPoint);
    }
}

// Gathers the data now, even if the event has to wait, so a queued event carries the values of the
// moment it happened.
void AnalyticsModule::TrackEvent(const std::string& eventName, const AnalyticsDictionary* eventData,
                                 ETrackingEndpoint endPoint) {
    m_eventDataDict.clear();
    if (eventData != nullptr) {
        // Works on a copy, because the trackers add their own entries and the caller's dictionary
        // is const.
        for (const auto& [key, value] : *eventData) m_eventDataDict.insert_or_assign(key, value);
    }
    m_userDataDict.clear();
    for (const auto& tracker : m_trackers) {
        tracker->OnBeforeTrackEvent(eventName);
        tracker->PopulateExtraEventData(eventName, m_eventDataDict);
        tracker->GetUserData().Populate(m_userDataDict);
    }
    // A queue that is not empty is reason enough to wait. With two events queued a new one becomes
    // the third, even if delivery is possible now; sent directly, it would overtake them.
    if (!m_installParameters.canBeSent() || !m_eventsToTrack.IsEmpty() || !DeliveryAllowed()) {
        m_eventsToTrack.Enqueue(eventName, &m_eventDataDict, &m_userDataDict, endPoint);
        m_eventsToTrack.Save();
        return;
    }
    InternalTrackEvent(eventName, m_userDataDict, m_eventDataDict, endPoint);
    CommitDelivery();
}

void AnalyticsModule::InternalTrackEvent(const std::string& eventName, AnalyticsDictionary& userDataDict,
                                         AnalyticsDictionary& eventData, ETrackingEndpoint endPoint) {
    switch (endPoint) {
        case ETrackingEndpoint::AMPLITUDE:
            // The install parameters are added at delivery rather than in TrackEvent, so a queued
            // event gets them although they were not ready when it was raised. The other two
            // endpoints receive no user data.
            m_installParameters.Populate(userDataDict);
            if (m_amplitude) m_amplitude->TrackEvent(eventName, eventData, userDataDict);
            break;
        case ETrackingEndpoint::FIREBASE:
            if (m_firebase) m_firebase->TrackEvent(eventName, eventData);
            break;
        case ETrackingEndpoint::ADJUST:
            if (m_adjust) m_adjust->TrackEvent(eventName, eventData);
            break;
    }
}

// Delivers one queued event per call, which spreads a long queue over many frames: 30 events take
// 30 calls.
void AnalyticsModule::LateUpdate() {
    if (m_eventsToTrack.IsEmpty() || !m_installParameters.canBeSent() || !DeliveryAllowed()) return;
    TrackEventCacheData& record = m_eventsToTrack.Dequeue();
    // The queue stores keys and values as separate lists; these are joined again into the
    // dictionaries that TrackEvent also uses.
    TrackEventCacheData::Rebuild(record.m_userDataKeys, record.m_userDataValues, m_userDataDict);
    TrackEventCacheData::Rebuild(record.m_eventDataKeys, record.m_eventDataValues, m_eventDataDict);
    try {
        InternalTrackEvent(record.eventName, m_userDataDict, m_eventDataDict, record.endPoint);
    } catch (const std::exception& e) {
        engine::log::Error("analytics: the queued event {} cannot be delivered: {}; it is dropped", record.eventName,
                           e.what());
    }
    // Reached after a failure too, so an event that cannot be delivered does not block those
    // behind it.
    m_eventsToTrack.SaveDelivered();
}

void AnalyticsModule::Update() {
    if (m_isInitialized && m_analyticsTracker) m_analyticsTracker->UpdateTimeSpentInGame(engine::Time::DeltaTime());
    // Runs even while the start-up is waiting. The uploader gets the running clock, not the
    // frame's length, because it compares points in time.
    if (m_uploader) m_uploader->Update(engine::Time::RealTime());
}

void AnalyticsModule::TrackRevenue(const std::string& itemId, std::int32_t quantity, float priceInUSD) {
    if (m_amplitude) m_amplitude->TrackRevenue(itemId, quantity, priceInUSD);
    CommitDelivery();
}

void AnalyticsModule::OnAdRevenueTracked(std::optional<double> revenue, const std::string& network,
                                         const std::string& unit, const std::string& placement,
                                         ETrackingEndpoint endPoint) {
    // Ad revenue for another endpoint is ignored.
    if (endPoint == ETrackingEndpoint::ADJUST && m_adjust)
        m_adjust->AdRevenueTracked(revenue, network, unit, placement);
}

void AnalyticsModule::OnAdjustAttributionChanged(const IAttributionData& attribution) {
    if (m_analyticsTracker) m_analyticsTracker->OnInstallParametersReceived();
    // Updates the object whose canBeSent() holds back TrackEvent and LateUpdate, so an attribution
    // can be what lets the queue move.
    m_installParameters.UpdateWithAttribution(attribution);
}

void AnalyticsModule::OnApplicationPause(bool paused) {
    // A repeated report of the same state is ignored, so the session is not paused or resumed
    // twice in a row.
    if (!m_isInitialized || paused == m_isApplicationPaused) return;
    m_isApplicationPaused = paused;
    // Read once, before the trackers hear of the change, so that both session branches below
    // decide on the same answer. An active interruption leaves the session as it is, but the
    // trackers are still told.
    const bool interrupted = std::any_of(m_trackers.begin(), m_trackers.end(),
                                         [](const auto& tracker) { return tracker->interruptionToken().isActive; });
    // On return the session resumes before the trackers are told; on pause it is the other way
    // round. In both cases their handlers run before PauseSession or after ResumeSession.
    if (!interrupted && !paused) m_analyticsTracker->ResumeSession();
    for (const auto& tracker : m_trackers) tracker->OnApplicationPause(paused);
    if (!interrupted && paused) {
        m_analyticsTracker->PauseSession();
        // Asks for an upload last, after the events that the pause itself may have raised.
        m_amplitude->UploadEvents();
    }
}

void AnalyticsModule::OnApplicationQuit() {
    if (!m_isInitialized) return;
    m_analyticsTracker->OnApplicationQuit();
    m_amplitude->UploadEvents();
}

// Returns a reference to a member that the next call clears and fills again, GetUserData included.
// A caller that keeps the data has to copy it.
const AnalyticsDictionary& AnalyticsModule::GetAllUserData() {
    m_allUserData.clear();
    if (!m_isInitialized) {
        engine::log::Error("Analytics Module needs to be initialized!");
        return m_allUserData;
    }
    for (const auto& tracker : m_trackers) tracker->GetUserData().Populate(m_allUserData);
    m_installParameters.Populate(m_allUserData);
    return m_allUserData;
}

// Collects the whole dictionary for one key, so several lookups are cheaper through
// GetAllUserData. Before the start-up is done it logs an error and returns nullopt, as for an
// unknown key.
std::optional<AnalyticsValue> AnalyticsModule::GetUserData(const std::string& key) {
    const AnalyticsDictionary& all = GetAllUserData();
    auto it = all.find(key);
    if (it == all.end()) return std::nullopt;
    return it->second;
}

}  // namespace qmodules::analytics
