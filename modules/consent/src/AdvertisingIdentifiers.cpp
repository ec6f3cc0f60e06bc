/*
 * Supplies the advertising identifier and the tracking permission for Android, iOS and platforms
 * without either. GetAsync tries the stored value first and turns to the platform's GetInternal
 * only when that value is not valid. Android's answers are fixed when GAID is made, while IDFA
 * asks the device on each call and picks its rule by system version.
 */
#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/async/Delay.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/consent/AAdvertisingIdentifier.h"
#include "qmodules/consent/GAID.h"
#include "qmodules/consent/IDFA.h"

namespace qmodules::consent {

bool AAdvertisingIdentifier::IsValid(std::string_view value) {
    const bool blank =
        std::all_of(value.begin(), value.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return !blank && value != INVALID;
}

engine::Task<std::string> AAdvertisingIdentifier::GetAsync() {
    auto& stored = engine::StoredSettings::Default();
    std::string cached = stored.GetString(STORED_SETTINGS_KEY);
    if (IsValid(cached)) co_return cached;
    std::string fresh = co_await GetInternal();
    // An invalid answer is stored too, but it fails IsValid on the next call, so the platform is
    // asked again.
    stored.SetString(STORED_SETTINGS_KEY, fresh);
    co_return fresh;
}

engine::Task<void> UnsupportedAdId::RequestTrackingAuthorizationAsync() { co_return; }

engine::Task<std::string> UnsupportedAdId::GetInternal() { co_return std::string(INVALID); }

// On failure the members keep their defaults: an empty identifier, and tracking limited.
GAID::GAID(IAdvertisingInfoClient& client) {
    if (auto info = client.GetAdvertisingInfo()) {
        _advertisingId = std::move(info->id);
        _isLimitAdTrackingEnabled = info->isLimitAdTrackingEnabled;
    } else {
        engine::log::Warn("advertising identifier: the advertising info cannot be read; tracking counts as limited");
    }
}

engine::Task<void> GAID::RequestTrackingAuthorizationAsync() { co_return; }

engine::Task<std::string> GAID::GetInternal() { co_return _advertisingId; }

// Reads major and minor and ignores the rest: "17.0.1" gives 17 and 0, "14" gives 14 and 0. Text
// that does not start with a number gives 0 and 0, which sorts below both thresholds.
SystemVersion SystemVersion::Parse(std::string_view text) {
    SystemVersion version;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [afterMajor, majorError] = std::from_chars(begin, end, version.major);
    if (majorError != std::errc{}) return {};
    if (afterMajor != end && *afterMajor == '.') {
        auto [afterMinor, minorError] = std::from_chars(afterMajor + 1, end, version.minor);
        if (minorError != std::errc{}) version.minor = 0;
    }
    return version;
}

IDFA::TrackingAuthorizationStatus IDFA::Status() const {
    const std::int32_t status = m_authorization.GetTrackingAuthorizationStatusExtern();
    // A number outside the enum's 0 to 3 counts as not determined, so isTrackingAllowed does not
    // take it for permission.
    if (status < 0 || status > 3) return TrackingAuthorizationStatus::NOT_DETERMINED;
    return static_cast<TrackingAuthorizationStatus>(status);
}

bool IDFA::isTrackingAllowed() const {
    // Versions compare by major, then minor: "13.7" is below 14.0 and uses the device's own flag,
    // "14.0" already uses the authorisation status.
    if (SystemVersion::Parse(m_device.systemVersion()) < m_thresholdMajor) return m_device.advertisingTrackingEnabled();
    return Status() == TrackingAuthorizationStatus::AUTHORIZED;
}

engine::Task<void> IDFA::RequestTrackingAuthorizationAsync() {
    // This looks at the device's current identifier, not at the one GetAsync has stored.
    if (IsValid(m_device.advertisingIdentifier())) co_return;
    if (SystemVersion::Parse(m_device.systemVersion()) < m_thresholdVersion) co_return;
    if (Status() != TrackingAuthorizationStatus::NOT_DETERMINED) co_return;
    // Each request needs a fresh completion, since one already completed would end the wait at
    // once.
    m_trackingAuthorizationRequest = engine::Completion<>();
    // The system may answer on any thread; the completion is set on the main thread only.
    engine::Completion<> request = m_trackingAuthorizationRequest;
    m_authorization.RequestTrackingAuthorizationExtern(
        [request]() mutable { engine::MainThread::Post([request]() mutable { request.TrySetResult(); }); });
    // The reply carries no answer and only wakes this task, so the status is read again
    // afterwards.
    co_await request;
    while (Status() == TrackingAuthorizationStatus::NOT_DETERMINED) co_await engine::Delay{0.0};
}

engine::Task<std::string> IDFA::GetInternal() { co_return m_device.advertisingIdentifier(); }

}  // namespace qmodules::consent
