#pragma once
// The finish of the game screen: its looks and its fit to the phone's safe area.

#include "engine/scene/Scene.h"

namespace game {

/// After the screen has been built: the packaged looks (rounded, stroked, shadowed polygons in
/// place of flat rectangles, `StyleGameScreen`) and the screen column in a safe-area container
/// (`FitGameScreenToSafeArea`). Problems are logged; the screen then stays as it was built.
void ApplyGameScreenLook(engine::Scene& scene);

}  // namespace game
