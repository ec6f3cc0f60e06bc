#pragma once
// iOS's advertising identifier and the tracking authorisation that iOS 14.5 and later require.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/async/Completion.h"
#include "qmodules/consent/AAdvertisingIdentifier.h"

namespace qmodules::consent {

/// A dotted system version ("14.5", "17.0.1"); missing parts count as 0.
struct SystemVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;

    static SystemVersion Parse(std::string_view text);
    auto operator<=>(const SystemVersion&) const = default;
};

/// The device's answers on iOS.
class IosDevice {
public:
    class IProvider {
    public:
        virtual ~IProvider() = default;
        virtual std::string systemVersion() const = 0;
        virtual bool advertisingTrackingEnabled() const = 0;
        virtual std::string advertisingIdentifier() const = 0;
    };
    /// Answers "0.0", false and no identifier.
    class DefaultProvider : public IProvider {
    public:
        std::string systemVersion() const override { return "0.0"; }
        bool advertisingTrackingEnabled() const override { return false; }
        std::string advertisingIdentifier() const override { return {}; }
    };
};

/// The two entry points of the native tracking-authorisation plug-in.
class ITrackingAuthorization {
public:
    virtual ~ITrackingAuthorization() = default;
    /// The status number (see IDFA::TrackingAuthorizationStatus).
    virtual std::int32_t GetTrackingAuthorizationStatusExtern() = 0;
    /// Asks the system; `reply` is called, on any thread, once the player has answered.
    virtual void RequestTrackingAuthorizationExtern(std::function<void()> reply) = 0;
};

class IDFA : public AAdvertisingIdentifier {
public:
    enum class TrackingAuthorizationStatus : std::int32_t {
        NOT_DETERMINED = 0,
        RESTRICTED = 1,
        DENIED = 2,
        AUTHORIZED = 3,
    };
    /// From this major version tracking needs the player's authorisation.
    static constexpr SystemVersion m_thresholdMajor{14, 0};
    /// From this version the authorisation is asked for.
    static constexpr SystemVersion m_thresholdVersion{14, 5};
    static constexpr std::string_view DLL_NAME = "SOME_NONEXISTING_DLL";

    IDFA(const IosDevice::IProvider& device, ITrackingAuthorization& authorization)
        : m_device(device), m_authorization(authorization) {}

    bool isTrackingAllowed() const override;
    /// Asks only when no valid identifier is known, on 14.5 and later, while the status is not
    /// determined; then waits, a frame at a time, until the status has changed.
    engine::Task<void> RequestTrackingAuthorizationAsync() override;

    TrackingAuthorizationStatus Status() const;

protected:
    engine::Task<std::string> GetInternal() override;

private:
    const IosDevice::IProvider& m_device;
    ITrackingAuthorization& m_authorization;
    engine::Completion<> m_trackingAuthorizationRequest;
};

}  // namespace qmodules::consent
