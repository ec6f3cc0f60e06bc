#pragma once
// One stat bar: its length and colour follow the stat's value; a tap shows the stat's name.

#include "engine/math/Vec.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Connection.h"
#include "game/config/StatId.h"

namespace game {

/// The stat's value lives here: it starts at STARTING_VALUE whenever the screen is built and
/// moves only by completed events. The bar is the value's share of the track (clamped to the
/// track), red up to the middle threshold, yellow up to the high one, green above it.
class StatsDisplay : public engine::Component {
public:
    static constexpr float STARTING_VALUE = 0.35f;

    struct References {
        game::StatId statId = game::StatId::None;
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::SceneObject> descriptionStatSceneObject;
        engine::Ref<engine::ui::Text> descriptionStatText;
        engine::Ref<engine::ui::RectTransform> barRectTransform;
        engine::Ref<engine::ui::Image> barImage;
        engine::Ref<engine::ui::RectTransform> backgroundBarRectTransform;
        float midStatValue = 0.33f;
        float highStatValue = 0.66f;
        engine::Color lowStatColor{1.0f, 0.0f, 0.0f, 1.0f};
        engine::Color midStatColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
        engine::Color highStatColor{0.0f, 1.0f, 0.0f, 1.0f};
    };

    explicit StatsDisplay(References references);

    game::StatId StatId() const { return _statId; }
    /// The stat's value as a fraction of a full bar; not clamped.
    float CurrentFillAmount() const { return _currentFillAmount; }
    /// What the bar draws: it eases to a new value over `EASE_SECONDS` of real time.
    float ShownFillAmount() const { return _shownFillAmount; }
    static constexpr float EASE_SECONDS = 0.6f;

    void Setup();
    void AddFillAmount(float fillAmount);
    void OnButtonClick();

protected:
    void Start() override;

private:
    void Redraw();
    void EaseTo(float value);

    game::StatId _statId;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _descriptionStatSceneObject;
    engine::Ref<engine::ui::Text> _descriptionStatText;
    engine::Ref<engine::ui::RectTransform> _barRectTransform;
    engine::Ref<engine::ui::Image> _barImage;
    engine::Ref<engine::ui::RectTransform> _backgroundBarRectTransform;
    float _midStatValue;
    float _highStatValue;
    engine::Color _lowStatColor;
    engine::Color _midStatColor;
    engine::Color _highStatColor;
    engine::RoutineHandle _hideDescriptionRoutine;
    float _currentFillAmount = 0.0f;
    float _shownFillAmount = 0.0f;
    engine::tween::TweenHandle _easeTween;
    float _maxWidth = 0.0f;
    engine::Connection _clicked;
};

}  // namespace game
