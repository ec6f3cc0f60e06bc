/*
 * Styles the game screen, then fits the styled screen into the safe area.
 */
#include "game/style/GameScreenLook.h"

#include "game/style/SafeAreaFit.h"
#include "game/style/UiLooks.h"

namespace game {

void ApplyGameScreenLook(engine::Scene& scene) {
    StyleGameScreen(scene);
    FitGameScreenToSafeArea(scene);
}

}  // namespace game
