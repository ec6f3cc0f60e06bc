#pragma once
// The end of the game: the story of the life lived, uncovered line by line, and a restart.

#include <string_view>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Connection.h"
#include "game/ui/popups/BasePopup.h"

namespace game {

/// Shows the story of its request's metadata under a cover that shrinks on real time (game time
/// stands still under the popup), the beach picture when the request says so and the city
/// picture otherwise. Its button begins a new run.
class EndPopup : public BasePopup {
public:
    static constexpr std::string_view EndText = "EndText";
    static constexpr std::string_view EndImage = "EndImage";
    static constexpr float DEFAULT_SPEED = 0.1f;

    struct References {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Text> text;
        engine::Ref<engine::ui::RectTransform> hideTextObjectRT;
        /// Cover height units per second of real time.
        float speed = DEFAULT_SPEED;
        engine::Ref<engine::SceneObject> beachImage;
        engine::Ref<engine::SceneObject> cityImage;
        TimeScaleService* timeScaleService = nullptr;
    };

    explicit EndPopup(References references);

    void OnButtonClicked();
    /// The cover is gone: the whole story can be read.
    bool IsRevealed() const;

protected:
    void OnCreated() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Routine Reveal();

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::RectTransform> _hideTextObjectRT;
    float _speed;
    engine::Ref<engine::SceneObject> _beachImage;
    engine::Ref<engine::SceneObject> _cityImage;
    float _coverHeight = 0.0f;
    engine::Connection _clicked;
};

}  // namespace game
