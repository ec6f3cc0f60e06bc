#pragma once
// One badge of the collection: its picture, uncovered as the badge is earned, and its name.

#include <string>
#include <string_view>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Connection.h"
#include "game/config/BadgeId.h"

namespace game {

/// A cover image over the picture hides the part not yet earned: its fill is 1 minus the badge's
/// progress, so it is gone at a full badge. A tap shows the badge's name for a while.
class BadgeDisplay : public engine::Component {
public:
    struct References {
        engine::Ref<engine::ui::Image> badgeImage;
        engine::Ref<engine::ui::Image> fillImage;
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::SceneObject> nameBadge;
        engine::Ref<engine::ui::Text> nameBadgeText;
    };

    explicit BadgeDisplay(References references);

    game::BadgeId BadgeId() const { return _badgeId; }
    /// The badge's progress; not clamped.
    float CurrentFillAmount() const { return _currentFillAmount; }

    void Setup(game::BadgeId badgeId, engine::Sprite badgeSprite, float fillAmount);
    void AddFillAmount(float fillAmount);
    void OnButtonClick();

    /// One blank before every capital A to Z that is not the first character: "WorkLifeBalancer"
    /// reads "Work Life Balancer".
    static std::string AddSpaceBeforeCapitals(std::string_view input);

protected:
    void OnDisable() override;

private:
    void Redraw();

    engine::Ref<engine::ui::Image> _badgeImage;
    engine::Ref<engine::ui::Image> _fillImage;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _nameBadge;
    engine::Ref<engine::ui::Text> _nameBadgeText;
    engine::RoutineHandle _badgeRoutine;
    game::BadgeId _badgeId = game::BadgeId::None;
    float _currentFillAmount = 0.0f;
    engine::Connection _clicked;
};

}  // namespace game
