#include "game/ui/popups/SettingsPopup.h"

#include "qmodules/events/EventBus.h"

namespace game {

void SettingsPopup::OnShow() {
    BasePopup::OnShow();
    if (auto* button = _closeButton.Get()) button->OnClick().AddListener([this] { OnCloseButtonClicked(); }, this);
}

void SettingsPopup::OnHide() {
    BasePopup::OnHide();
    if (auto* button = _closeButton.Get()) button->OnClick().RemoveListeners(this);
}

void SettingsPopup::OnCloseButtonClicked() {
    qmodules::events::EventBus::singleton().Send(PopupRequest(PopupType::Settings, false));
}

}  // namespace game
