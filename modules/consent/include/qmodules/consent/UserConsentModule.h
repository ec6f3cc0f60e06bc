#pragma once
// The consent module: legal terms, personalised ads and the advertising identifier.

#include <memory>

#include "qmodules/consent/AAdvertisingIdentifier.h"
#include "qmodules/consent/LegalTerms.h"
#include "qmodules/consent/PersonalizedAds.h"
#include "qmodules/consent/UserConsentSettings.h"

namespace qmodules::consent {

/// Owns the three consent objects for the life of whoever starts it (the game's consent service).
class UserConsentModule {
public:
    /// Over the given settings and the platform's advertising-identifier source.
    UserConsentModule(UserConsentSettings settings, std::unique_ptr<AAdvertisingIdentifier> advertisingIdentifier);

    /// The packaged settings ("User Consent/Settings") and `UnsupportedAdId`, the desktop source.
    static std::unique_ptr<UserConsentModule> CreateForDesktop();

    LegalTerms& legalTerms() { return *m_legalTerms; }
    PersonalizedAds& personalizedAds() { return *m_personalizedAds; }
    AAdvertisingIdentifier& advertisingIdentifier() { return *m_advertisingIdentifier; }
    UserConsentSettings& settings() { return *m_settings; }
    const std::shared_ptr<UserConsentTracker>& tracker() { return m_settings->tracker(); }

private:
    std::shared_ptr<UserConsentSettings> m_settings;
    std::shared_ptr<LegalTerms> m_legalTerms;
    std::shared_ptr<PersonalizedAds> m_personalizedAds;
    std::shared_ptr<AAdvertisingIdentifier> m_advertisingIdentifier;
};

}  // namespace qmodules::consent
