#pragma once
// Keeps the game screen's top bar and bottom buttons clear of notches and gesture bars.

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "qmodules/safearea/SafeAreaContainer.h"

namespace game {

/// Moves `object` into a new safe-area container that takes its place under its parent: the
/// container covers the parent, inset on the chosen sides, and `object` keeps its own placement
/// inside it. Answers the container, or null for an object without a parent rectangle.
qmodules::safearea::SafeAreaContainer* WrapInSafeArea(engine::SceneObject& object, bool left, bool right, bool bottom,
                                                      bool top);

/// Wraps the screen column that holds the top bar and the bottom buttons (found by their names
/// in `screen_objects`) in a container inset at the top and the bottom. The screen's areas hang
/// from the column's edges one under another, so the whole column moves: the top bar and
/// everything below it clear the notch together, and the bottom buttons stand above the gesture
/// bar. Answers whether it wrapped.
bool FitGameScreenToSafeArea(engine::Scene& scene);

}  // namespace game
