#pragma once
// Base of every analytics tracker: raises events for the analytics module and owns user data.
//
// `AScriptableTracker<>` (that is, `AScriptableTracker<void>`) is the untyped base the module
// drives; `AScriptableTracker<T>` adds a user-data record of type T kept in the stored settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "qmodules/analytics/AUserData.h"
#include "qmodules/analytics/AnalyticsValue.h"
#include "qmodules/analytics/EProgressionEvent.h"
#include "qmodules/analytics/ETrackingEndpoint.h"
#include "qmodules/analytics/SessionInterruptionToken.h"
#include "qmodules/analytics/TrackerNotification.h"
#include "qmodules/analytics/UserDataLoader.h"

namespace qmodules::analytics {

class AnalyticsModule;

template <typename TUserData = void>
class AScriptableTracker;

/// The untyped tracker base. Trackers never talk to the analytics module directly: they raise the
/// process-wide notifications below, which the module subscribes to once it has started. Until
/// then an event finds no listener and is dropped.
template <>
class AScriptableTracker<void> {
public:
    /// (event name, event data or null, endpoint)
    using EventTracked = TrackerNotification<const std::string&, const AnalyticsDictionary*, ETrackingEndpoint>;
    /// (item id, quantity, price in US dollars)
    using RevenueTracked = TrackerNotification<const std::string&, std::int32_t, float>;
    /// (revenue, ad network, ad unit, ad placement, endpoint)
    using AdRevenueTracked = TrackerNotification<std::optional<double>, const std::string&, const std::string&,
                                                 const std::string&, ETrackingEndpoint>;

    static inline EventTracked onEventTracked;
    static inline RevenueTracked onRevenueTracked;
    static inline AdRevenueTracked onAdRevenueTracked;

    virtual ~AScriptableTracker() = default;
    AScriptableTracker(const AScriptableTracker&) = delete;
    AScriptableTracker& operator=(const AScriptableTracker&) = delete;

    SessionInterruptionToken& interruptionToken() { return m_interruptionToken; }
    const SessionInterruptionToken& interruptionToken() const { return m_interruptionToken; }

    /// Trackers are called in ascending order of this number.
    virtual std::int32_t executionOrder() const { return 0; }
    /// The tracker's user data.
    virtual AUserData& GetUserData() = 0;
    virtual void OnBeforeTrackEvent(const std::string& /*eventName*/) {}
    virtual void PopulateExtraEventData(const std::string& /*eventName*/, AnalyticsDictionary& /*eventData*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    AScriptableTracker() = default;

    /// Called once, when the analytics module is ready.
    virtual void Initialize() = 0;

    void TrackEvent(const std::string& eventName, const AnalyticsDictionary* eventData = nullptr,
                    ETrackingEndpoint endPoint = ETrackingEndpoint::AMPLITUDE) {
        if (onEventTracked.HasCallbacks()) onEventTracked.Invoke(eventName, eventData, endPoint);
    }

    void TrackProgressionEvent(EProgressionEvent progressionEvent, const AnalyticsDictionary* callbackParameters) {
        TrackEvent(std::string(ToString(progressionEvent)), callbackParameters, ETrackingEndpoint::ADJUST);
    }

    void TrackRevenue(const std::string& itemId, std::int32_t quantity, float priceInUsd) {
        if (onRevenueTracked.HasCallbacks()) onRevenueTracked.Invoke(itemId, quantity, priceInUsd);
    }

    void TrackAdRevenue(std::optional<double> revenue, const std::string& adRevenueNetwork,
                        const std::string& adRevenueUnit, const std::string& adRevenuePlacement,
                        ETrackingEndpoint endPoint = ETrackingEndpoint::ADJUST) {
        if (onAdRevenueTracked.HasCallbacks()) {
            onAdRevenueTracked.Invoke(revenue, adRevenueNetwork, adRevenueUnit, adRevenuePlacement, endPoint);
        }
    }

private:
    friend class AnalyticsModule;

    SessionInterruptionToken m_interruptionToken;
};

/// A tracker whose user data is a record of type TUserData, loaded from the stored settings on
/// first use (see UserDataLoader) and kept.
template <typename TUserData>
class AScriptableTracker : public AScriptableTracker<void> {
    static_assert(std::is_base_of_v<AUserData, TUserData> && std::is_default_constructible_v<TUserData>,
                  "a tracker's user data derives from AUserData and has a constructor without arguments");

public:
    AUserData& GetUserData() override { return userData(); }

    /// The stored-settings key of the tracker's user data.
    virtual std::string_view storedSettingsKey() const = 0;

protected:
    TUserData& userData() {
        if (!m_userData) m_userData.emplace(UserDataLoader::Load<TUserData>(storedSettingsKey()));
        return *m_userData;
    }

    /// Scratch map that subclasses clear and fill before each TrackEvent; the module copies what
    /// it needs, so it can be reused at once.
    AnalyticsDictionary& eventData() { return m_eventData; }

private:
    std::optional<TUserData> m_userData;
    AnalyticsDictionary m_eventData;
};

}  // namespace qmodules::analytics
