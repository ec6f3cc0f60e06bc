/*
 * Holds a button's press and interactable state and shows it as a tint on a graphic and a scale on
 * the rectangle. The setters and press methods change fields, then ApplyLook derives the whole
 * look from them again. The graphic tinted last is remembered, so its tint can be taken off when
 * the target changes or the button is disabled.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Button::SetInteractable(bool interactable) {
    if (m_interactable == interactable) return;
    m_interactable = interactable;
    // A press the button could not take to its end is over, even if it becomes pressable again.
    if (!interactable) {
        m_pressed = false;
        m_pointerInside = false;
    }
    ApplyLook();
}

Graphic* Button::TargetGraphic() const {
    // Once a target has been set, even to null, there is no fallback to the object's own graphic.
    if (m_targetSet) return m_target.Get();
    return GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    m_target = graphic;
    m_targetSet = true;
    ApplyLook();
}

void Button::SetLook(const ButtonLook& look) {
    m_look = look;
    ApplyLook();
}

void Button::OnDisable() {
    m_pressed = false;
    m_pointerInside = false;
    if (auto* rect = GetComponent<RectTransform>()) rect->SetFeedbackScale(1.0f);
    if (Graphic* tinted = m_tinted.Get()) tinted->SetStateTint(TintMode::None, Color::White());
    m_tinted.Reset();
}

void Button::BeginPress() {
    m_pressed = true;
    m_pointerInside = true;
    ApplyLook();
}

void Button::UpdatePress(bool pointerInside) {
    // Leaving the button keeps the press open, so coming back shows the pressed look again.
    if (!m_pressed || m_pointerInside == pointerInside) return;
    m_pointerInside = pointerInside;
    ApplyLook();
}

void Button::EndPress() {
    m_pressed = false;
    m_pointerInside = false;
    ApplyLook();
}

void Button::ApplyLook() {
    Graphic* target = TargetGraphic();
    Graphic* previous = m_tinted.Get();
    if (previous != nullptr && previous != target) previous->SetStateTint(TintMode::None, Color::White());
    m_tinted = target;

    const bool held = m_pressed && m_pointerInside && m_interactable;
    if (target != nullptr) {
        if (!m_interactable)
            target->SetStateTint(TintMode::Replace, m_look.disabledColor);
        else if (held)
            target->SetStateTint(TintMode::Multiply, m_look.pressedTint);
        else
            target->SetStateTint(TintMode::None, Color::White());
    }
    if (auto* rect = GetComponent<RectTransform>()) rect->SetFeedbackScale(held ? m_look.pressedScale : 1.0f);
}

}  // namespace engine::ui
