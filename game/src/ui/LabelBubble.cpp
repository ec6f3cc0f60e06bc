/*
 * Shows a bubble object and hides it again after a delay; the caller's handle records whether a
 * hide is pending.
 */
#include "game/ui/LabelBubble.h"

#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace game {
namespace {

// Writes through timer once the wait is over, so the handle must outlive the routine.
engine::Routine HideAfter(engine::Ref<engine::SceneObject> bubble, float seconds, engine::RoutineHandle* timer) {
    co_await engine::WaitForSeconds{seconds};
    if (auto* object = bubble.Get()) object->SetActive(false);
    *timer = {};
}

}  // namespace

void ShowLabelBubble(engine::Component& owner, const engine::Ref<engine::SceneObject>& bubble,
                     engine::RoutineHandle& timer, float seconds) {
    engine::SceneObject* object = bubble.Get();
    if (object == nullptr) return;
    object->SetActive(true);
    // Stops the earlier countdown first, or it would hide the bubble before the new delay is up.
    if (!timer.IsNone()) owner.StopRoutine(timer);
    timer = owner.StartRoutine(HideAfter(bubble, seconds, &timer));
}

}  // namespace game
