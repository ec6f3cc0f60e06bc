#pragma once
// The small name bubbles that a tap on an icon shows for a while.

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

/// Seconds of game time a label bubble stays up after the last tap.
inline constexpr float LABEL_BUBBLE_SECONDS = 2.0f;

/// Shows the bubble and starts its hide timer on `owner`, first stopping the one in `timer`, so
/// a tap while it is up gives it the full time again. The timer waits game time (it stands still
/// under a popup), hides the bubble and clears `timer`, which must live as long as `owner`.
void ShowLabelBubble(engine::Component& owner, const engine::Ref<engine::SceneObject>& bubble,
                     engine::RoutineHandle& timer, float seconds = LABEL_BUBBLE_SECONDS);

}  // namespace game
