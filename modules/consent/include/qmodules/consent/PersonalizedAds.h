#pragma once
// Permission to personalise ads: granted until the player denies it.

#include "qmodules/consent/AConsentArea.h"

namespace qmodules::consent {

class PersonalizedAds : public AConsentArea {
public:
    explicit PersonalizedAds(std::shared_ptr<UserConsentSettings> settings);

    std::string_view logName() const override { return "Personalized Ads"; }
    std::string_view storedSettingsKey() const override { return "ALLOW_PERSONALIZED_ADS_1"; }
    bool defaultConsent() const override { return true; }
    /// Always shows the popup; the tracker reports the showing and the button pressed.
    engine::Task<void> ShowPopupAsync() override;
};

}  // namespace qmodules::consent
