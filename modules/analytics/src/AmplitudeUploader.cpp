/*
 * Keeps Amplitude events in the stored settings until the service has taken them, and posts them
 * in batches, one request at a time. Add gives an event a running number and stores its JSON under
 * that number; the range of numbers is stored beside it, so Load can rebuild the queue in a later
 * run. TryStart sends a batch from the front of m_pending, and OnAnswer removes what was taken or
 * rejected, shrinks the batch or backs off. Positions in a batch are positions in m_pending, so
 * the front has to stay put while a request is out. Update has to be called regularly: it sets
 * m_now, the clock for the interval and the back-off.
 */
#include "qmodules/analytics/AmplitudeUploader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/StoredSettings.h"

namespace qmodules::analytics {
namespace {

using nlohmann::json;

// An answer is small; a larger one is not the service's.
constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;

// An alternative added to AnalyticsValue needs its own overload in the visitor; without one the
// code fails to compile or the value is converted to one of these types.
json ToJson(const AnalyticsValue& value) {
    struct Visitor {
        json operator()(std::monostate) const { return nullptr; }
        json operator()(bool b) const { return b; }
        json operator()(std::int64_t n) const { return n; }
        json operator()(double d) const { return d; }
        json operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

// A null map gives an empty object, {}, not JSON null, so the property fields of an event are
// objects in either case.
json ToJson(const AnalyticsDictionary* map) {
    json object = json::object();
    if (map != nullptr) {
        for (const auto& [key, value] : *map) object[key] = ToJson(value);
    }
    return object;
}

// Add, Load and both drop methods have to build the key the same way, or a stored event is neither
// found again nor deleted.
std::string PendingKey(std::uint64_t number) {
    return std::string(AmplitudeUploader::PENDING_EVENT_KEY_PREFIX) + std::to_string(number);
}

// An empty text counts as blank too, because all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// "first next" as stored under the range key.
bool ParseRange(const std::string& text, std::uint64_t& first, std::uint64_t& next) {
    // "12 15" gives first 12 and next 15, which stands for the events 12, 13 and 14. The end is
    // exclusive, so "7 7" is a valid, empty range.
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [afterFirst, e1] = std::from_chars(begin, end, first);
    // A number too large for 64 bits fails here as well, since from_chars reports it as an error.
    if (e1 != std::errc{} || afterFirst == end || *afterFirst != ' ') return false;
    auto [afterNext, e2] = std::from_chars(afterFirst + 1, end, next);
    // Text after the second number is refused. Load relies on first <= next, because it subtracts
    // the two as unsigned values.
    return e2 == std::errc{} && afterNext == end && first <= next;
}

// The positions in the batch that a 400 answer names, under any of its lists.
std::vector<std::size_t> RejectedPositions(const json& answer, std::size_t batchCount) {
    std::vector<std::size_t> positions;
    const auto take = [&](const json& list) {
        if (!list.is_array()) return;
        for (const json& item : list) {
            // A position outside the batch is ignored: it would otherwise point at an event that
            // was added after the request went out.
            if (item.is_number_unsigned() && item.get<std::uint64_t>() < batchCount) {
                positions.push_back(static_cast<std::size_t>(item.get<std::uint64_t>()));
            }
        }
    };
    for (const char* byField :
         {"events_with_invalid_fields", "events_with_missing_fields", "events_with_invalid_id_lengths"}) {
        auto it = answer.find(byField);
        if (it == answer.end() || !it->is_object()) continue;
        for (const auto& [field, list] : it->items()) take(list);
    }
    if (auto it = answer.find("silenced_events"); it != answer.end()) take(*it);
    // One event may be named under several fields. Lists [2, 0] and [2] become [0, 2]; Drop walks
    // the result backwards and needs it ascending and without repeats, or it would erase a
    // neighbour.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

std::string EventType(const std::string& eventJson) {
    // With exceptions turned off, unreadable text gives a discarded value that is not an object,
    // and the name falls back to "?".
    const json event = json::parse(eventJson, nullptr, false);
    if (event.is_object() && event.contains("event_type") && event["event_type"].is_string()) {
        return event["event_type"].get<std::string>();
    }
    return "?";
}

}  // namespace

// Builds the text that is stored and later pasted unchanged into a request. Identity and time are
// therefore fixed when the event is delivered, not when it is uploaded.
std::string AmplitudeEventJson(const AmplitudeEventIdentity& identity, std::string_view eventName,
                               const AnalyticsDictionary* eventProperties, const AnalyticsDictionary* userProperties) {
    json event = json::object();
    event["event_type"] = eventName;
    event["device_id"] = identity.deviceId;
    // Without a user id the field is left out rather than sent as null.
    if (identity.userId) event["user_id"] = *identity.userId;
    event["time"] = identity.timeMs;
    event["insert_id"] = identity.insertId;
    event["event_properties"] = ToJson(eventProperties);
    event["user_properties"] = ToJson(userProperties);
    event["app_version"] = identity.appVersion;
    event["platform"] = identity.platform;
    event["os_name"] = identity.osName;
    // Revenue events repeat the product, price and quantity at the top level, beside
    // event_properties, where ToJson has already put them.
    if (eventName == "revenue_amount" && eventProperties != nullptr) {
        // Accepts a double or an integer; a missing key or another type gives nullopt, and the
        // field that depends on it is left out.
        const auto number = [&](const char* key) -> std::optional<double> {
            auto it = eventProperties->find(key);
            if (it == eventProperties->end()) return std::nullopt;
            if (const auto* d = std::get_if<double>(&it->second)) return *d;
            if (const auto* n = std::get_if<std::int64_t>(&it->second)) return static_cast<double>(*n);
            return std::nullopt;
        };
        if (auto it = eventProperties->find("productId"); it != eventProperties->end()) {
            event["productId"] = ToJson(it->second);
        }
        const auto price = number("price");
        const auto quantity = number("quantity");
        if (price) event["price"] = *price;
        if (quantity) event["quantity"] = static_cast<std::int64_t>(*quantity);
        // Needs both numbers: price 0.5 and quantity 3 give revenue 1.5, while a price alone gives
        // no revenue field.
        if (price && quantity) event["revenue"] = *price * *quantity;
    }
    return event.dump();
}

// Returns the reason why no upload is possible, or an empty string when the options can be used.
// AnalyticsModule::MakeUploader asks this before it constructs an uploader.
std::string AmplitudeUploader::Problem(const Options& options) {
    if (options.url.empty()) return "no upload address";
    if (Blank(options.apiKey)) return "no API key (amplitudeApiKey)";
    // The body carries the API key, so plain http is accepted for a loopback address only.
    if (!options.url.starts_with("https://") && !engine::net::IsLoopbackHttpUrl(options.url)) {
        return "the upload address has to begin with https:// (http:// only on this machine)";
    }
    return {};
}

AmplitudeUploader::AmplitudeUploader(Options options, std::function<bool()> allowed)
    : m_options(std::move(options)), m_allowed(std::move(allowed)) {
    // A limit of 0 would make TryStart collect nothing, ever; it becomes 1. Both options have to
    // be corrected before a batch is built.
    m_options.maxEventsPerRequest = std::clamp<std::size_t>(m_options.maxEventsPerRequest, 1, MAX_EVENTS_PER_REQUEST);
    m_options.threshold = std::max<std::size_t>(m_options.threshold, 1);
    Load();
}

AmplitudeUploader::~AmplitudeUploader() = default;

void AmplitudeUploader::Load() {
    auto& stored = engine::StoredSettings::Default();
    const std::string range = stored.GetString(PENDING_RANGE_KEY);
    // Nothing has been stored yet, and the numbering keeps its initial value.
    if (range.empty()) return;
    std::uint64_t first = 0;
    std::uint64_t next = 0;
    if (!ParseRange(range, first, next)) {
        engine::log::Error("analytics: the stored range of events to upload cannot be read ({}); it starts anew",
                           range);
        stored.DeleteKey(PENDING_RANGE_KEY);
        return;
    }
    // Only the newest MAX_PENDING_EVENTS numbers can be in use.
    if (next - first > MAX_PENDING_EVENTS) first = next - MAX_PENDING_EVENTS;
    for (std::uint64_t number = first; number < next; ++number) {
        std::string text = stored.GetString(PendingKey(number));
        // Gaps in the range are normal: Drop can delete an event from the middle while its
        // neighbours stay.
        if (!text.empty()) m_pending.push_back({number, std::move(text)});
    }
    // Numbering goes on where the earlier run stopped, so a new event does not overwrite the key
    // of one still waiting.
    m_nextNumber = next;
    // What an earlier run left goes out at the first chance.
    m_flushRequested = !m_pending.empty();
}

void AmplitudeUploader::StoreRange() {
    // With an empty queue both numbers are m_nextNumber, for example "7 7". That keeps the counter
    // across runs even when no event waits.
    const std::uint64_t first = m_pending.empty() ? m_nextNumber : m_pending.front().number;
    engine::StoredSettings::Default().SetString(PENDING_RANGE_KEY,
                                                std::to_string(first) + " " + std::to_string(m_nextNumber));
}

// Puts the event into the stored settings but does not call Save; AnalyticsModule does that in
// CommitDelivery once the delivery is done.
void AmplitudeUploader::Add(std::string eventJson) {
    auto& stored = engine::StoredSettings::Default();
    // While a request is out the oldest event is not dropped, since OnAnswer will remove the batch
    // by counting from the front. The queue may grow past the limit for that time.
    if (m_pending.size() >= MAX_PENDING_EVENTS && !IsSending()) {
        if (!m_reportedOverflow) {
            m_reportedOverflow = true;
            engine::log::Warn("analytics: {} events wait for the Amplitude upload; the oldest are dropped",
                              MAX_PENDING_EVENTS);
        }
        DropFront(1);
    }
    // The upload interval is measured from the moment the queue stops being empty.
    if (m_pending.empty()) m_oldestSince = m_now;
    const std::uint64_t number = m_nextNumber++;
    stored.SetString(PendingKey(number), eventJson);
    m_pending.push_back({number, std::move(eventJson)});
    StoreRange();
}

void AmplitudeUploader::DropFront(std::size_t count) {
    auto& stored = engine::StoredSettings::Default();
    // Guards pop_front, which is undefined on an empty queue.
    count = std::min(count, m_pending.size());
    for (std::size_t i = 0; i < count; ++i) {
        stored.DeleteKey(PendingKey(m_pending.front().number));
        m_pending.pop_front();
    }
    StoreRange();
}

// Takes positions in m_pending, ascending and without repeats, as RejectedPositions returns them.
void AmplitudeUploader::Drop(const std::vector<std::size_t>& batchIndices, std::string_view why) {
    auto& stored = engine::StoredSettings::Default();
    // From the back, so the positions before stay where they are.
    for (auto it = batchIndices.rbegin(); it != batchIndices.rend(); ++it) {
        if (*it >= m_pending.size()) continue;
        // A reference into the queue: the log line and the key deletion have to come before the
        // erase that ends it.
        const Pending& dropped = m_pending[*it];
        engine::log::Error("analytics: Amplitude rejected the event {} ({}); it is dropped", EventType(dropped.json),
                           why);
        stored.DeleteKey(PendingKey(dropped.number));
        m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    StoreRange();
}

// The request to flush is remembered. If a request is out, a back-off runs or delivery is not
// allowed, the events go out at a later Update.
void AmplitudeUploader::Flush() {
    m_flushRequested = true;
    TryStart();
}

void AmplitudeUploader::Update(double realTime) {
    m_now = realTime;
    // Destroys the request whose call-back ended earlier; it was kept until now because it could
    // not be destroyed inside that call-back.
    m_finished.reset();
    TryStart();
}

// Sends the next batch if nothing stands against it and there is a reason to send. Called from
// Update and Flush, and from OnAnswer to go on with the rest of the queue.
void AmplitudeUploader::TryStart() {
    if (m_request || m_pending.empty() || m_now < m_nextAttempt) return;
    if (m_allowed && !m_allowed()) return;
    // Any one reason is enough: a flush, enough events, or enough time. With a threshold of 30,
    // the thirtieth event makes a batch due without waiting for the interval.
    const bool due = m_flushRequested || m_pending.size() >= m_options.threshold ||
                     m_now - m_oldestSince >= m_options.intervalSeconds;
    if (!due) return;

    // Goes through json so that quotes or backslashes in the key are escaped. The events are
    // already JSON text and are joined as they are.
    json key = m_options.apiKey;
    std::string body = "{\"api_key\":" + key.dump() + ",\"events\":[";
    const std::size_t limit = m_batchLimit > 0 ? m_batchLimit : m_options.maxEventsPerRequest;
    std::size_t count = 0;
    while (count < m_pending.size() && count < limit) {
        const std::string& event = m_pending[count].json;
        // The 2 bytes are for the closing "]}".
        if (body.size() + event.size() + 2 > m_options.maxRequestBytes) {
            // The event that does not fit opens the next batch. If it is the first one, no other
            // batch could hold it either, so it is dropped and the loop looks at the new front.
            if (count > 0) break;
            // Alone over the limit: it can never be sent.
            Drop({0}, "larger than a request may be");
            engine::StoredSettings::Default().Save();
            continue;
        }
        if (count > 0) body += ',';
        body += event;
        ++count;
    }
    // Reached when every waiting event was too large and has been dropped.
    if (count == 0) return;
    body += "]}";

    // OnAnswer needs this number to know how many events from the front the answer is about; Add
    // may append more in the meantime.
    m_batchCount = count;
    m_request = engine::net::WebRequest::PostJson(m_options.url, std::move(body));
    m_request->timeout = m_options.timeoutSeconds;
    m_request->maxResponseBytes = MAX_ANSWER_BYTES;
    m_request->maxRequestBytes = m_options.maxRequestBytes;
    m_request->Send([this](engine::net::WebRequest& request) {
        // The request may not be destroyed from inside its own call-back: it ends here.
        std::unique_ptr<engine::net::WebRequest> finished = std::move(m_request);
        // A protocol error still means that the server replied with a status, such as 400 or 413,
        // which OnAnswer has to look at. Other results count as no answer.
        const bool answered = request.Result() == engine::net::HttpResult::Success ||
                              request.Result() == engine::net::HttpResult::ProtocolError;
        // m_request is already empty here, so OnAnswer may start the next request through
        // TryStart.
        OnAnswer(request.ResponseCode(), answered, request.Text(), request.Error());
        m_finished = std::move(finished);
    });
}

void AmplitudeUploader::OnAnswer(long status, bool answered, const std::string& body, const std::string& error) {
    ++m_answered;
    // Taken before anything else, because TryStart further down may set m_batchCount for a new
    // request.
    const std::size_t batch = std::exchange(m_batchCount, 0);
    if (!answered) return BackOff(WithoutKey(error));
    const json answer = json::parse(body, nullptr, false);

    if (status == 200) {
        if (!answer.is_object() || !answer.contains("events_ingested") || !answer["events_ingested"].is_number()) {
            // Perhaps taken, perhaps not: sent again, the service drops the repeats by insert_id.
            return BackOff("the answer to an upload could not be read");
        }
        // The batch is still the front of the queue; events added during the request stand behind
        // it.
        DropFront(batch);
        engine::StoredSettings::Default().Save();
        m_backoff = 0.0;
        m_reportedFailure = false;
        m_oldestSince = m_now;
        // The flag stays set while events remain, so one flush empties a long queue batch after
        // batch.
        if (m_pending.empty()) m_flushRequested = false;
        return TryStart();
    }
    if (status == 400 && answer.is_object()) {
        // The service names the bad events by position. They are dropped and the rest is sent
        // again at once; as at least one event goes each time, this comes to an end. A 400 that
        // names none falls through to the back-off.
        const std::vector<std::size_t> rejected = RejectedPositions(answer, batch);
        if (!rejected.empty()) {
            std::string why = "HTTP 400";
            if (auto it = answer.find("error"); it != answer.end() && it->is_string()) {
                why += ": " + WithoutKey(it->get<std::string>());
            }
            Drop(rejected, why);
            engine::StoredSettings::Default().Save();
            m_flushRequested = true;
            return TryStart();
        }
    }
    if (status == 413) {
        if (batch > 1) {
            // Halves the batch until it fits: 10, 5, 2, 1. A single event that is still too large
            // is dropped. The lower limit is kept for later batches.
            m_batchLimit = std::max<std::size_t>(1, batch / 2);
        } else {
            Drop({0}, "too large for the service");
            engine::StoredSettings::Default().Save();
        }
        m_flushRequested = true;
        return TryStart();
    }
    // The answer's own text may quote the request (the key among it): only the status is logged.
    BackOff(error.empty() ? "HTTP " + std::to_string(status) : WithoutKey(error));
}

std::string AmplitudeUploader::WithoutKey(std::string text) const {
    const std::string& key = m_options.apiKey;
    if (key.empty()) return text;
    // The search goes on after the 5 characters of "<key>", so a key that is itself part of that
    // text is not found again without end.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 5)) {
        text.replace(at, key.size(), "<key>");
    }
    return text;
}

void AmplitudeUploader::BackOff(std::string_view why) {
    // With a minimum of 10 and a maximum of 60 seconds the waits are 10, 20, 40, 60, 60. A
    // successful upload sets m_backoff to 0 and the series starts over.
    m_backoff = m_backoff <= 0.0 ? m_options.minBackoffSeconds : std::min(m_backoff * 2.0, m_options.maxBackoffSeconds);
    m_nextAttempt = m_now + m_backoff;
    // Warns once per series of failures and then logs at debug level, until a success clears the
    // flag.
    if (!m_reportedFailure) {
        m_reportedFailure = true;
        engine::log::Warn("analytics: the Amplitude upload failed ({}); {} events wait, tried again with back-off", why,
                          m_pending.size());
    } else {
        engine::log::Debug("analytics: the Amplitude upload failed again ({}); next try in {} s", why, m_backoff);
    }
}

}  // namespace qmodules::analytics
