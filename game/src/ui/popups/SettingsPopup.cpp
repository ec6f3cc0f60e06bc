/*
 * Connects the close button on show and disconnects it on hide; a click sends a PopupRequest on
 * the event bus rather than hiding the popup directly.
 */
#include "game/ui/popups/SettingsPopup.h"

#include "qmodules/events/EventBus.h"

namespace game {

void SettingsPopup::OnShow() {
    BasePopup::OnShow();
    if (auto* button = _closeButton.Get()) _clicked = button->OnClick().Subscribe([this] { OnCloseButtonClicked(); });
}

void SettingsPopup::OnHide() {
    BasePopup::OnHide();
    _clicked.Disconnect();
}

void SettingsPopup::OnCloseButtonClicked() {
    qmodules::events::EventBus::singleton().Send(PopupRequest(PopupType::Settings, false));
}

}  // namespace game
