/*
 * Finds the active merge grid for the autoplay controls and answers whether a popup type is listed
 * as shown and whether a button can be pressed now.
 */
#include "game/autoplay/GameScreenControls.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/script/GameStateDump.h"

namespace game {

bool GameScreenControls::IsShown(PopupType type) const {
    return std::find(shownPopups.begin(), shownPopups.end(), type) != shownPopups.end();
}

bool GameScreenControls::IsLit(const engine::ui::Button* button) {
    // The null test comes first, so a missing button simply counts as unlit.
    return button != nullptr && button->Interactable() && button->IsActiveAndEnabled();
}

GameScreenControls GameScreenControls::Find() {
    GameScreenControls controls;
    controls.board = FindActiveMergeGrid();
    return controls;
}

}  // namespace game
