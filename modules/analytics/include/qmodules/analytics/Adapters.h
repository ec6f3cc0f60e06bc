#pragma once
// The adapters for the outside analytics services: Amplitude and Firebase (events), and their
// disabled counterparts that do nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qmodules/analytics/AnalyticsModuleSettings.h"
#include "qmodules/analytics/AnalyticsValue.h"
#include "qmodules/analytics/DeliveredEventLog.h"

namespace qmodules::analytics {

class IAmplitudeAdapter {
public:
    virtual ~IAmplitudeAdapter() = default;
    virtual void Initialize() = 0;
    virtual void TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData,
                            const AnalyticsDictionary& userData) = 0;
    virtual void UploadEvents() = 0;
    virtual void TrackRevenue(const std::string& itemId, std::int32_t quantity, float priceInUSD) = 0;
};

class IFirebaseAdapter {
public:
    virtual ~IFirebaseAdapter() = default;
    virtual void Initialize() = 0;
    virtual void TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData) = 0;
};

/// Where enabled adapters hand what they deliver: the JSON-lines files and the upload (if any).
class IDeliverySink {
public:
    virtual ~IDeliverySink() = default;
    /// `endpoint` names the service ("amplitude", "firebase", "adjust").
    virtual void Deliver(std::string_view endpoint, const std::string& eventName, const AnalyticsDictionary* eventData,
                         const AnalyticsDictionary* userData) = 0;
    /// Asks for the upload of what is waiting (the application is leaving).
    virtual void Flush() {}
};

class AmplitudeAdapterDisabled : public IAmplitudeAdapter {
public:
    void Initialize() override {}
    void TrackEvent(const std::string&, const AnalyticsDictionary&, const AnalyticsDictionary&) override {}
    void UploadEvents() override {}
    void TrackRevenue(const std::string&, std::int32_t, float) override {}
};

/// Hands every event, with its user properties, to the sink; revenue as a "revenue_amount" event.
class AmplitudeAdapterEnabled : public IAmplitudeAdapter {
public:
    /// The settings of the Amplitude service (its key and address) are read by the upload
    /// (AmplitudeUploader), which sends what this adapter delivers; the adapter keeps none.
    AmplitudeAdapterEnabled(const AnalyticsModuleSettings& /*settings*/, std::optional<std::string> customUserId,
                            IDeliverySink& sink)
        : m_customUserId(std::move(customUserId)), m_sink(sink) {}

    void Initialize() override {}
    void TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData,
                    const AnalyticsDictionary& userData) override;
    void UploadEvents() override { m_sink.Flush(); }
    void TrackRevenue(const std::string& itemId, std::int32_t quantity, float priceInUSD) override;

private:
    std::optional<std::string> m_customUserId;
    IDeliverySink& m_sink;
    AnalyticsDictionary m_revenue;
};

class FirebaseAdapterDisabled : public IFirebaseAdapter {
public:
    void Initialize() override {}
    void TrackEvent(const std::string&, const AnalyticsDictionary&) override {}
};

/// Keeps the names of events while the service's dependencies are unknown (they never become
/// known here), at most MAX_CACHED_EVENTS of them: later names are dropped, with one log line.
class FirebaseAdapterEnabled : public IFirebaseAdapter {
public:
    static constexpr std::size_t MAX_CACHED_EVENTS = 100;

    struct FirebaseEventCache {
        std::string eventName;
    };

    void Initialize() override {}
    void TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData) override;

    /// Logs why a parameter name breaks the service's rules; nothing for a good name.
    static void ValidateFirebaseParamName(const std::string& paramName);
    /// The reason ValidateFirebaseParamName logs, empty for a good name.
    static std::string FirebaseParamNameProblem(const std::string& paramName);

    const std::vector<FirebaseEventCache>& CachedEvents() const { return m_eventsToTrack; }

private:
    std::vector<FirebaseEventCache> m_eventsToTrack;
    std::optional<bool> m_hasDependenciesOk;
    bool m_reportedDrop = false;
};

}  // namespace qmodules::analytics
