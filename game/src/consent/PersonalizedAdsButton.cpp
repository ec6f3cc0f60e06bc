/*
 * Opens the personalized ads popup on a click, listening only between enable and disable. The
 * consent service is looked up anew at each click, so a click without one does nothing.
 */
#include "game/consent/PersonalizedAdsButton.h"

#include "game/consent/UserConsentService.h"
#include "game/startup/ServiceLocator.h"

namespace game {

void PersonalizedAdsButton::OnEnable() {
    if (auto* button = _button.Get()) {
        button->SetInteractable(ServiceLocator::Get<UserConsentService>() != nullptr);
        _clicked = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void PersonalizedAdsButton::OnDisable() { _clicked.Disconnect(); }

void PersonalizedAdsButton::OnClick() {
    if (auto* consent = ServiceLocator::Get<UserConsentService>()) consent->ShowPersonalizedAdsPopup();
}

}  // namespace game
