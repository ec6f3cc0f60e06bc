#include "engine/scene/SceneObject.h"
#include "qmodules/consent/AUserConsentPopup.h"
#include "qmodules/consent/LegalTermsPopup.h"
#include "qmodules/consent/PersonalizedAdsPopup.h"

namespace qmodules::consent {

void AUserConsentPopup::Close(EConsent consent) {
    if (m_taskCompletion.IsCompleted()) return;
    m_consent = consent;
    m_taskCompletion.TrySetResult();
}

namespace {

// Plays the animation backwards, then closes; without an animation it closes at once.
void CloseAfterAnimation(AUserConsentPopup& popup, const engine::Ref<ConsentPopupAnimation>& animation,
                         EConsent consent) {
    engine::Ref<AUserConsentPopup> target = &popup;
    if (ConsentPopupAnimation* playing = animation.Get()) {
        playing->PlayBackwards([target, consent] {
            if (AUserConsentPopup* alive = target.Get()) alive->Close(consent);
        });
    } else {
        popup.Close(consent);
    }
}

}  // namespace

void LegalTermsPopup::OnEnable() {
    if (auto* button = m_references.acceptButton.Get()) {
        button->OnClick().AddListener([this] { OnAcceptButtonClicked(); }, this);
    }
}

void LegalTermsPopup::OnDisable() {
    if (auto* button = m_references.acceptButton.Get()) button->OnClick().RemoveListeners(this);
}

void LegalTermsPopup::OnAcceptButtonClicked() {
    if (m_isClosing) return;
    m_isClosing = true;
    CloseAfterAnimation(*this, m_references.animation, EConsent::ACCEPT);
}

void PersonalizedAdsPopup::OnEnable() {
    const auto listen = [this](const engine::Ref<engine::ui::Button>& button, EConsent consent) {
        if (auto* target = button.Get())
            target->OnClick().AddListener([this, consent] { OnButtonClicked(consent); }, this);
    };
    listen(m_references.acceptButton, EConsent::ACCEPT);
    listen(m_references.denyButton, EConsent::DENY);
    listen(m_references.cancelButton, EConsent::CANCEL);
}

void PersonalizedAdsPopup::OnDisable() {
    for (const auto* button : {&m_references.acceptButton, &m_references.denyButton, &m_references.cancelButton}) {
        if (auto* target = button->Get()) target->OnClick().RemoveListeners(this);
    }
}

void PersonalizedAdsPopup::OnButtonClicked(EConsent consent) {
    if (m_isClosing) return;
    m_isClosing = true;
    m_consent = consent;
    CloseAfterAnimation(*this, m_references.animation, m_consent);
}

}  // namespace qmodules::consent
