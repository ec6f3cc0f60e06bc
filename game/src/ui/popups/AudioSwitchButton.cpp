/*
 * Flips one audio switch on a click and draws its state with the track colour and knob position.
 */
#include "game/ui/popups/AudioSwitchButton.h"

namespace game {

void AudioSwitchButton::OnEnable() {
    // Reads the setting again, as it may have changed while the button was disabled.
    Refresh();
    if (auto* button = _r.button.Get()) _clicked = button->OnClick().Subscribe([this] { OnClick(); });
}

void AudioSwitchButton::OnDisable() { _clicked.Disconnect(); }

void AudioSwitchButton::OnClick() {
    SetSwitchedOn(_which, !IsSwitchedOn(_which));
    Refresh();
}

void AudioSwitchButton::Refresh() {
    const bool on = IsSwitchedOn(_which);
    if (auto* track = _r.track.Get()) track->SetColor(on ? _r.onColor : _r.offColor);
    // The off position mirrors knobOn in x: (20, 0) becomes (-20, 0).
    if (auto* knob = _r.knob.Get()) knob->SetAnchoredPosition(on ? _r.knobOn : engine::Vec2{-_r.knobOn.x, _r.knobOn.y});
}

}  // namespace game
