/*
 * Decides whether each consent area shows its popup and returns a coroutine that finishes once the
 * popup is answered.
 */
#include "qmodules/consent/LegalTerms.h"
#include "qmodules/consent/PersonalizedAds.h"
#include "qmodules/consent/UserConsentTracker.h"

namespace qmodules::consent {

LegalTerms::LegalTerms(std::shared_ptr<UserConsentSettings> settings_)
    : AConsentArea(settings_, settings_->m_legalTermsPopup) {}

engine::Task<void> LegalTerms::ShowPopupAsync() {
    if (consent()) co_return;
    co_await ShowPopupWithResult();
}

PersonalizedAds::PersonalizedAds(std::shared_ptr<UserConsentSettings> settings_)
    : AConsentArea(settings_, settings_->m_personalizedAdsPopup) {}

engine::Task<void> PersonalizedAds::ShowPopupAsync() {
    // The gate is the shown state rather than the answer, so a refusal alone does not reopen the
    // popup.
    if (IsPopupShown()) co_return;
    tracker().OnAdsPersonalizationPopupShown();
    const EConsent answer = co_await ShowPopupWithResult();
    tracker().OnAdsPersonalizationButtonPressed(ButtonName(answer));
}

}  // namespace qmodules::consent
