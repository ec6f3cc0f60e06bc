#pragma once
// A pressable control: click call-backs, an interactable switch, press and disabled looks.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ClickEvent.h"

namespace engine::ui {

class EventSystem;
class Graphic;

/// How a button looks in its states; applied to its target graphic and its rectangle.
struct ButtonLook {
    /// Multiplies the target's colour while the pointer holds the button down over it.
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    /// Scales the drawn button while held down (drawing only: hit testing keeps the full size).
    float pressedScale = 0.95f;
    /// Replaces the target's colour while the button is not interactable: pressable buttons carry
    /// the strong accent, unpressable ones read as grey.
    Color disabledColor{0.74f, 0.74f, 0.74f, 1.0f};
};

/// Takes presses routed by the `EventSystem` from any raycast-target graphic on its object or
/// below it. A click is a press and a release both on this button while it is interactable,
/// enabled and active; a release elsewhere, or after the button stopped being pressable, clicks
/// nothing. A button that is not interactable still takes the press (it is a control: the
/// board under it does not get it) but does nothing with it.
class Button final : public Component {
public:
    /// The click call-backs.
    ClickEvent& OnClick() { return m_onClick; }

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);

    /// The graphic that shows the looks; by default the first graphic on the button's object.
    /// nullptr: no colour looks (the press scale still shows).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    const ButtonLook& Look() const { return m_look; }
    void SetLook(const ButtonLook& look);

    /// Held down by the pointer, which is over it now.
    bool IsPressed() const { return m_pressed && m_pointerInside; }

protected:
    void OnEnable() override { ApplyLook(); }
    // Again every frame: a target graphic added after the button, or the default target
    // replaced, gets the look before the frame is drawn.
    void LateUpdate() override { ApplyLook(); }
    void OnDisable() override;

private:
    friend class EventSystem;

    // Called by the event system.
    void BeginPress();
    void UpdatePress(bool pointerInside);
    void EndPress();
    void ApplyLook();

    ClickEvent m_onClick;
    bool m_interactable = true;
    ButtonLook m_look;
    Ref<Graphic> m_target;
    bool m_targetSet = false;
    // The graphic the looks were last applied to, so a change of target restores the old one.
    Ref<Graphic> m_tinted;
    bool m_pressed = false;
    bool m_pointerInside = false;
};

}  // namespace engine::ui
