#pragma once
// The settings: links to the privacy policy and the terms of service, and a close button.

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/util/Connection.h"
#include "game/ui/popups/BasePopup.h"

namespace game {

/// The two link buttons are components of their own; this popup only closes itself.
class SettingsPopup : public BasePopup {
public:
    SettingsPopup(engine::Ref<engine::ui::Button> closeButton, TimeScaleService* timeScale)
        : BasePopup(PopupType::Settings, timeScale), _closeButton(std::move(closeButton)) {}

    void OnCloseButtonClicked();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Connection _clicked;
};

}  // namespace game
