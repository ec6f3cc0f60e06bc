// The game screen's buttons that open popups.

#include "game/ui/PopupRequest.h"
#include "game/ui/badges/BadgeController.h"
#include "game/ui/popups/PhoneButton.h"
#include "game/ui/popups/SettingsButton.h"
#include "qmodules/events/EventBus.h"

namespace game {

// The subscription is renewed on each enable and dropped in OnDisable, so turning the button off
// and on does not add up handlers.
void SettingsButton::OnEnable() {
    if (auto* button = _settingsButton.Get()) _clicked = button->OnClick().Subscribe([this] { OnClick(); });
}

void SettingsButton::OnDisable() { _clicked.Disconnect(); }

void SettingsButton::OnClick() {
    // The button does not know the popup itself; PopupManager looks it up by type.
    qmodules::events::EventBus::singleton().Send(PopupRequest(PopupType::Settings, true));
}

void PhoneButton::OnEnable() {
    if (auto* button = _button.Get()) _clicked = button->OnClick().Subscribe([this] { OnClick(); });
    // Runs again on each enable, and also when the phone button reference is empty.
    if (auto* badges = _badgeController.Get()) badges->Setup();
}

void PhoneButton::OnDisable() { _clicked.Disconnect(); }

void PhoneButton::OnClick() { qmodules::events::EventBus::singleton().Send(PopupRequest(PopupType::Phone, true)); }

}  // namespace game
