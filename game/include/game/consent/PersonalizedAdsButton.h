#pragma once
// The settings popup's entry that lets the player change the personalised-ads choice.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/util/Connection.h"

namespace game {

/// Opens the personalised-ads popup over the settings on each click. Without the consent
/// service (a bare screen in a test) the button is not pressable.
class PersonalizedAdsButton : public engine::Component {
public:
    explicit PersonalizedAdsButton(engine::Ref<engine::ui::Button> button) : _button(std::move(button)) {}

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Button> _button;
    engine::Connection _clicked;
};

}  // namespace game
