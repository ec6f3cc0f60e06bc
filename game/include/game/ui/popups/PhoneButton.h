#pragma once
// The game screen's button that opens the phone; it also sets up the badge collection.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/util/Connection.h"

namespace game {

class BadgeController;

class PhoneButton : public engine::Component {
public:
    PhoneButton(engine::Ref<engine::ui::Button> button, engine::Ref<BadgeController> badgeController)
        : _button(std::move(button)), _badgeController(std::move(badgeController)) {}

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<BadgeController> _badgeController;
    engine::Connection _clicked;
};

}  // namespace game
