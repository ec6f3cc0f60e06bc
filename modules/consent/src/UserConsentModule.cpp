/*
 * Builds the consent areas and the advertising identifier around one shared settings object, then
 * connects them to the tracker those settings hold.
 */
#include "qmodules/consent/UserConsentModule.h"

#include "qmodules/consent/UserConsentTracker.h"

namespace qmodules::consent {

// Members are initialised in declaration order, so m_settings must stay declared ahead of the two
// areas that receive it.
UserConsentModule::UserConsentModule(UserConsentSettings settings,
                                     std::unique_ptr<AAdvertisingIdentifier> advertisingIdentifier)
    : m_settings(std::make_shared<UserConsentSettings>(std::move(settings))),
      m_legalTerms(std::make_shared<LegalTerms>(m_settings)),
      m_personalizedAds(std::make_shared<PersonalizedAds>(m_settings)),
      m_advertisingIdentifier(std::move(advertisingIdentifier)) {
    // A null identifier is replaced before the weak pointer below is taken, so that pointer starts
    // out bound to a live object.
    if (!m_advertisingIdentifier) m_advertisingIdentifier = std::make_shared<UnsupportedAdId>();
    // The tracker may outlive the module (the analytics module holds it); it then reports nothing.
    std::weak_ptr<PersonalizedAds> ads = m_personalizedAds;
    // A strong pointer here would let the tracker's callbacks keep the identifier alive.
    std::weak_ptr<AAdvertisingIdentifier> adId = m_advertisingIdentifier;
    m_settings->tracker()->Bind(
        [ads] {
            auto alive = ads.lock();
            return alive ? alive->consent() : true;
        },
        [adId] {
            auto alive = adId.lock();
            return alive ? alive->isTrackingAllowed() : false;
        });
}

std::unique_ptr<UserConsentModule> UserConsentModule::CreateForDesktop() {
    return std::make_unique<UserConsentModule>(UserConsentSettings::Load(), std::make_unique<UnsupportedAdId>());
}

}  // namespace qmodules::consent
