#pragma once
// Android's advertising identifier (the Google advertising id) and its limit-tracking flag.

#include <memory>
#include <optional>
#include <string>

#include "qmodules/consent/AAdvertisingIdentifier.h"

namespace qmodules::consent {

/// What Google Play services answer: the identifier and whether the player limits ad tracking.
struct AdvertisingInfo {
    std::string id;
    bool isLimitAdTrackingEnabled = false;
};

/// The platform's advertising-id client; nothing when it cannot answer (no Play services).
class IAdvertisingInfoClient {
public:
    virtual ~IAdvertisingInfoClient() = default;
    virtual std::optional<AdvertisingInfo> GetAdvertisingInfo() = 0;
};

/// Reads the advertising info once, when it is made (blocking, as the platform's client does).
/// When the client cannot answer, the identifier is empty and tracking counts as limited: no
/// permission is assumed that the player may not have given.
class GAID : public AAdvertisingIdentifier {
public:
    explicit GAID(IAdvertisingInfoClient& client);

    bool isTrackingAllowed() const override { return !_isLimitAdTrackingEnabled; }
    engine::Task<void> RequestTrackingAuthorizationAsync() override;

protected:
    engine::Task<std::string> GetInternal() override;

private:
    std::string _advertisingId;
    bool _isLimitAdTrackingEnabled = true;
};

}  // namespace qmodules::consent
