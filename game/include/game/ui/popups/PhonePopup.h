#pragma once
// The phone: two tabs (the badge collection on the left, the character's life on the right).

#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Connection.h"
#include "game/ui/popups/BasePopup.h"

namespace game {

/// Always opens on its left tab. The selected tab is drawn light with dark text, the other dark
/// with light text, and only the selected tab's content is shown.
class PhonePopup : public BasePopup {
public:
    struct References {
        engine::Ref<engine::ui::Button> closeButton;
        engine::Color lightColor = engine::Color::White();
        engine::Color darkColor = engine::Color::Black();
        engine::Ref<engine::ui::Image> tabRightImage;
        engine::Ref<engine::ui::Image> tabLeftImage;
        engine::Ref<engine::ui::Text> tabRightText;
        engine::Ref<engine::ui::Text> tabLeftText;
        engine::Ref<engine::ui::Button> tabRightButton;
        engine::Ref<engine::ui::Button> tabLeftButton;
        engine::Ref<engine::SceneObject> tabRightContent;
        engine::Ref<engine::SceneObject> tabLeftContent;
        TimeScaleService* timeScaleService = nullptr;
    };

    explicit PhonePopup(References references);

    void SelectTab(bool left);
    bool IsLeftTabSelected() const { return _leftSelected; }
    void OnCloseButtonClicked();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Color _lightColor;
    engine::Color _darkColor;
    engine::Ref<engine::ui::Image> _tabRightImage;
    engine::Ref<engine::ui::Image> _tabLeftImage;
    engine::Ref<engine::ui::Text> _tabRightText;
    engine::Ref<engine::ui::Text> _tabLeftText;
    engine::Ref<engine::ui::Button> _tabRightButton;
    engine::Ref<engine::ui::Button> _tabLeftButton;
    engine::Ref<engine::SceneObject> _tabRightContent;
    engine::Ref<engine::SceneObject> _tabLeftContent;
    bool _leftSelected = true;
    engine::Connection _closeClicked;
    engine::Connection _tabRightClicked;
    engine::Connection _tabLeftClicked;
};

}  // namespace game
