#include "engine/ui/EventSystem.h"

#include "app/ContextState.h"
#include "engine/app/Context.h"
#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "ui/UiTree.h"

namespace engine::ui {
namespace {

engine::detail::UiEventState& State() { return Context::Current().State().ui.events; }

// The button a press on `graphic` goes to: the first enabled one on its object or above.
Button* ButtonFor(Graphic* graphic) {
    if (graphic == nullptr) return nullptr;
    for (SceneObject* object = &graphic->Object(); object != nullptr; object = object->Parent()) {
        auto* button = object->GetComponent<Button>();
        if (button != nullptr && button->IsActiveAndEnabled()) return button;
    }
    return nullptr;
}

}  // namespace

Graphic* EventSystem::Raycast(Vec2 screenPoint) {
    Graphic* topmost = nullptr;
    for (Canvas* canvas : detail::UiTree::RootCanvasesInOrder()) {
        detail::UiTree::Walk(*canvas, false, [&](const detail::GraphicPlace& place) {
            if (!place.graphic.RaycastTarget()) return;
            if (place.clip != nullptr && !place.clip->Contains(screenPoint)) return;
            // Later in drawing order is higher on screen: the last hit wins.
            if (place.mapping.ToScreen(place.rect).Contains(screenPoint)) topmost = &place.graphic;
        });
    }
    return topmost;
}

bool EventSystem::IsPointerOverUI() { return State().modalBlocks > 0 || Raycast(Input::PointerPosition()) != nullptr; }

bool EventSystem::PressTakenByUI() { return State().pressTaken; }

bool EventSystem::PointerTakenByUI() { return State().pointerTaken; }

Button* EventSystem::PressedButton() { return State().pressed.Get(); }

void EventSystem::AddModalBlock() { ++State().modalBlocks; }

void EventSystem::RemoveModalBlock() {
    auto& state = State();
    if (state.modalBlocks > 0) --state.modalBlocks;
}

int EventSystem::ModalBlockCount() { return State().modalBlocks; }

void EventSystem::Process() {
    auto& state = State();
    state.pressTaken = false;
    const bool down = Input::PointerDown();
    const bool held = Input::PointerHeld();
    const bool up = Input::PointerUp();
    if (!held && !up) state.pointerTaken = false;
    // A popup that opened while the pointer was held makes the rest of the gesture the
    // interface's: its release, even one that closes the popup again, is no tap on the board.
    if ((held || up) && state.modalBlocks > 0) state.pointerTaken = true;

    Button* pressed = state.pressed.Get();
    if (!down && !held && !up) {
        // A press whose release never came (an engine reset of input): let the button go.
        if (pressed != nullptr) pressed->EndPress();
        state.pressed.Reset();
        return;
    }

    Graphic* hit = Raycast(Input::PointerPosition());
    Button* over = ButtonFor(hit);
    if (down) {
        state.pressTaken = hit != nullptr || state.modalBlocks > 0;
        state.pointerTaken = state.pressTaken;
        if (pressed != nullptr) pressed->EndPress();
        state.pressed.Reset();
        pressed = nullptr;
        if (over != nullptr && over->Interactable()) {
            state.pressed = over;
            pressed = over;
            pressed->BeginPress();
        }
    }

    if (pressed != nullptr && (!pressed->m_pressed || !pressed->IsActiveAndEnabled() || !pressed->Interactable())) {
        pressed->EndPress();
        state.pressed.Reset();
        pressed = nullptr;
    }
    if (pressed == nullptr) return;

    if (up) {
        const bool click = over == pressed;
        pressed->EndPress();
        state.pressed.Reset();
        if (click) pressed->OnClick().Invoke();
    } else {
        pressed->UpdatePress(over == pressed);
    }
}

}  // namespace engine::ui
