#pragma once
// Uploads delivered Amplitude events in the service's HTTP batch format, keeping each one in the
// stored settings until the service has acknowledged it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qmodules/analytics/AnalyticsValue.h"

namespace engine::net {
class WebRequest;
}

namespace qmodules::analytics {

/// What one Amplitude event carries besides its name and maps.
struct AmplitudeEventIdentity {
    /// The device's id (at least 5 characters, or the service rejects the event).
    std::string deviceId;
    /// Set when the game names its player.
    std::optional<std::string> userId;
    std::string insertId;
    std::int64_t timeMs = 0;
    std::string appVersion;
    std::string platform;
    std::string osName;
};

/// One event as the batch API takes it: event_type, device_id (and user_id), time, insert_id,
/// event_properties, user_properties, app_version, platform, os_name. A "revenue_amount" event
/// also carries its productId, quantity, price and revenue at the top level, where the service
/// reads revenue.
std::string AmplitudeEventJson(const AmplitudeEventIdentity& identity, std::string_view eventName,
                               const AnalyticsDictionary* eventProperties, const AnalyticsDictionary* userProperties);

/// Events wait under one stored key each ("Analytics_Amplitude_Upload_<n>", with the range of
/// numbers in use under PENDING_RANGE_KEY). `Add` only sets them: the caller's next save of the
/// stored settings commits them, together with whatever else it commits (the module saves its
/// queue in the same transaction, so a delivered event is either still queued or waiting here,
/// never both and never neither).
///
/// A batch (up to MAX_EVENTS_PER_REQUEST events and `maxRequestBytes`) is sent when `threshold`
/// events wait, when the oldest has waited `intervalSeconds`, or when `Flush` asks; one request at
/// a time. The answer decides:
/// - 200 with "events_ingested": the batch is removed (and saved).
/// - 400 naming rejected events: those are dropped (logged) and the rest are sent again at once.
/// - 413: the batch is halved and sent again; a single event too large is dropped (logged).
/// - anything else (429, 5xx, no answer, time-out, an answer that cannot be read, a 400 that
///   names no event): the batch stays and is tried again after a back-off that doubles from
///   `minBackoffSeconds` to `maxBackoffSeconds`.
/// Every event keeps its insert_id, so a batch sent again after an answer that was lost is
/// dropped by the service as a repeat. The API key is never logged.
class AmplitudeUploader {
public:
    static constexpr std::string_view PENDING_RANGE_KEY = "Analytics_Amplitude_Upload_Range";
    static constexpr std::string_view PENDING_EVENT_KEY_PREFIX = "Analytics_Amplitude_Upload_";
    static constexpr std::size_t MAX_EVENTS_PER_REQUEST = 2000;
    /// Beyond this many waiting events (a long time offline), the oldest are dropped (logged once).
    static constexpr std::size_t MAX_PENDING_EVENTS = 10000;

    struct Options {
        /// "https://…/2/httpapi"; plain "http://" only for this machine.
        std::string url;
        std::string apiKey;
        double timeoutSeconds = 30.0;
        std::size_t threshold = 30;
        double intervalSeconds = 30.0;
        double minBackoffSeconds = 2.0;
        double maxBackoffSeconds = 300.0;
        std::size_t maxEventsPerRequest = MAX_EVENTS_PER_REQUEST;
        std::size_t maxRequestBytes = 1024 * 1024;
    };

    /// Why these options cannot upload (no key, an address that is not HTTPS); empty when they
    /// can. The text never holds the key.
    static std::string Problem(const Options& options);

    /// Reads the events left waiting by an earlier run; they are sent at the first `Update`.
    /// `allowed` answers whether anything may leave the device now (none: always).
    AmplitudeUploader(Options options, std::function<bool()> allowed = {});
    ~AmplitudeUploader();
    AmplitudeUploader(const AmplitudeUploader&) = delete;
    AmplitudeUploader& operator=(const AmplitudeUploader&) = delete;

    /// Adds one event (a text of `AmplitudeEventJson`), set in the stored settings, not saved.
    void Add(std::string eventJson);
    /// Sends what waits as soon as the back-off allows, whatever the threshold.
    void Flush();
    /// Called every frame with the real time in seconds: starts a request when one is due.
    void Update(double realTime);

    std::size_t PendingCount() const { return m_pending.size(); }
    bool IsSending() const { return m_request != nullptr; }
    /// Requests answered so far (whatever the answer).
    std::size_t RequestsAnswered() const { return m_answered; }

private:
    struct Pending {
        std::uint64_t number;
        std::string json;
    };

    void Load();
    void StoreRange();
    void DropFront(std::size_t count);
    void Drop(const std::vector<std::size_t>& batchIndices, std::string_view why);
    void TryStart();
    void OnAnswer(long status, bool answered, const std::string& body, const std::string& error);
    void BackOff(std::string_view why);
    /// `text` with the API key, wherever it stands, replaced by "<key>".
    std::string WithoutKey(std::string text) const;

    Options m_options;
    std::function<bool()> m_allowed;
    std::deque<Pending> m_pending;
    std::uint64_t m_nextNumber = 0;
    std::unique_ptr<engine::net::WebRequest> m_request;
    // The last answered request, kept until the next frame (it cannot end inside its call-back).
    std::unique_ptr<engine::net::WebRequest> m_finished;
    std::size_t m_batchCount = 0;
    std::size_t m_batchLimit = 0;
    double m_now = 0.0;
    double m_nextAttempt = 0.0;
    double m_oldestSince = 0.0;
    double m_backoff = 0.0;
    bool m_flushRequested = false;
    bool m_reportedOverflow = false;
    bool m_reportedFailure = false;
    std::size_t m_answered = 0;
};

}  // namespace qmodules::analytics
