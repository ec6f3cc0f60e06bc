#pragma once
// The device's advertising identifier, cached in the stored settings, and tracking permission.

#include <string>
#include <string_view>

#include "engine/async/Task.h"

namespace qmodules::consent {

/// One source per platform: `GAID` on Android, `IDFA` on iOS, `UnsupportedAdId` elsewhere.
class AAdvertisingIdentifier {
public:
    static constexpr std::string_view INVALID = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view STORED_SETTINGS_KEY = "CACHED ADVERTISING IDENTIFIER";

    virtual ~AAdvertisingIdentifier() = default;

    /// Whether the player lets apps track them for advertising.
    virtual bool isTrackingAllowed() const = 0;
    /// Asks for tracking permission where the platform wants it; ends when answered.
    virtual engine::Task<void> RequestTrackingAuthorizationAsync() = 0;

    /// The stored identifier when it is valid; otherwise the platform's answer, stored whatever
    /// it is. Once a valid identifier is stored it is answered ever after.
    engine::Task<std::string> GetAsync();

    /// Not blank and not all zeros.
    static bool IsValid(std::string_view value);

protected:
    /// Asks the platform.
    virtual engine::Task<std::string> GetInternal() = 0;
};

/// Platforms without an advertising identifier: never tracking, always INVALID.
class UnsupportedAdId : public AAdvertisingIdentifier {
public:
    bool isTrackingAllowed() const override { return false; }
    engine::Task<void> RequestTrackingAuthorizationAsync() override;

protected:
    engine::Task<std::string> GetInternal() override;
};

}  // namespace qmodules::consent
