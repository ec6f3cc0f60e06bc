/*
 * Ties a button handed in at construction to a click handler, through a connection the component
 * owns.
 */
#pragma once
// The game screen's button that opens the settings.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/util/Connection.h"

namespace game {

class SettingsButton : public engine::Component {
public:
    explicit SettingsButton(engine::Ref<engine::ui::Button> settingsButton)
        : _settingsButton(std::move(settingsButton)) {}

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Button> _settingsButton;
    // Ends with the component at the latest, so a later click calls nothing that is gone.
    engine::Connection _clicked;
};

}  // namespace game
