#pragma once
// A switch of the settings popup: "Sound" or "Music" beside a knob on a small track.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Connection.h"
#include "game/audio/AudioSwitches.h"

namespace game {

/// Shows the stored choice: on, the knob stands at `knobOn` on a track of `onColor`; off, it stands
/// mirrored to the left on a track of `offColor`. A click flips the stored choice, which the game's
/// sounds hear at once.
class AudioSwitchButton : public engine::Component {
public:
    struct References {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Image> track;
        engine::Ref<engine::ui::RectTransform> knob;
        engine::Vec2 knobOn;
        engine::Color onColor;
        engine::Color offColor;
    };

    AudioSwitchButton(AudioSwitch which, References references) : _which(which), _r(std::move(references)) {}

    AudioSwitch Which() const { return _which; }
    void OnClick();
    /// Shows what the stored settings hold.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSwitch _which;
    References _r;
    engine::Connection _clicked;
};

}  // namespace game
