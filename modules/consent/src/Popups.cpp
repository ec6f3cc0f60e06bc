/*
 * Turns button clicks into the one answer of a consent popup. A click sets m_isClosing and hands
 * the answer to CloseAfterAnimation, which calls Close, at the end of the backward animation if
 * there is one; Close stores the answer and completes the task.
 */
#include "engine/scene/SceneObject.h"
#include "qmodules/consent/AUserConsentPopup.h"
#include "qmodules/consent/LegalTermsPopup.h"
#include "qmodules/consent/PersonalizedAdsPopup.h"

namespace qmodules::consent {

void AUserConsentPopup::Close(EConsent consent) {
    // The first answer stands; later calls change nothing.
    if (m_taskCompletion.IsCompleted()) return;
    // Stored before the task completes, so code resumed by the completion finds the answer in
    // place.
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
            // The popup may be destroyed while the animation plays, so it is looked up again
            // through the reference.
            if (AUserConsentPopup* alive = target.Get()) alive->Close(consent);
        });
    } else {
        popup.Close(consent);
    }
}

}  // namespace

void LegalTermsPopup::OnEnable() {
    if (auto* button = m_references.acceptButton.Get()) {
        m_acceptClicked = button->OnClick().Subscribe([this] { OnAcceptButtonClicked(); });
    }
}

void LegalTermsPopup::OnDisable() { m_acceptClicked.Disconnect(); }

void LegalTermsPopup::OnAcceptButtonClicked() {
    // A second click during the closing animation is ignored; it would otherwise restart the
    // animation.
    if (m_isClosing) return;
    m_isClosing = true;
    CloseAfterAnimation(*this, m_references.animation, EConsent::ACCEPT);
}

void PersonalizedAdsPopup::OnEnable() {
    const auto listen = [this](const engine::Ref<engine::ui::Button>& button, EConsent consent) {
        if (auto* target = button.Get()) {
            m_clicks.push_back(target->OnClick().Subscribe([this, consent] { OnButtonClicked(consent); }));
        }
    };
    listen(m_references.acceptButton, EConsent::ACCEPT);
    listen(m_references.denyButton, EConsent::DENY);
    listen(m_references.cancelButton, EConsent::CANCEL);
}

void PersonalizedAdsPopup::OnDisable() { m_clicks.clear(); }

void PersonalizedAdsPopup::OnButtonClicked(EConsent consent) {
    if (m_isClosing) return;
    m_isClosing = true;
    // The choice is already held while the animation plays; Close later stores the same value.
    m_consent = consent;
    CloseAfterAnimation(*this, m_references.animation, m_consent);
}

}  // namespace qmodules::consent
