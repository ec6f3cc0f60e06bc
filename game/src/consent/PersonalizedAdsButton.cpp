#include "game/consent/PersonalizedAdsButton.h"

#include "game/consent/UserConsentService.h"
#include "game/startup/ServiceLocator.h"

namespace game {

void PersonalizedAdsButton::OnEnable() {
    if (auto* button = _button.Get()) {
        button->SetInteractable(ServiceLocator::Get<UserConsentService>() != nullptr);
        button->OnClick().AddListener([this] { OnClick(); }, this);
    }
}

void PersonalizedAdsButton::OnDisable() {
    if (auto* button = _button.Get()) button->OnClick().RemoveListeners(this);
}

void PersonalizedAdsButton::OnClick() {
    if (auto* consent = ServiceLocator::Get<UserConsentService>()) consent->ShowPersonalizedAdsPopup();
}

}  // namespace game
