#pragma once
// What the bot reads on the game screen and the controls it presses, found in the active scene.

#include <array>
#include <vector>

#include "game/ui/PopupType.h"

namespace engine::ui {
class Button;
}

namespace game {

class MergeGrid;

/// A look at the game screen as it stands this frame. Pointers are valid until the next frame.
struct GameScreenControls {
    MergeGrid* board = nullptr;
    /// The go buttons of choice A and choice B.
    std::array<engine::ui::Button*, 2> goButtons{};
    engine::ui::Button* refillButton = nullptr;
    /// The button that closes the tutorial.
    engine::ui::Button* tutorialButton = nullptr;
    /// The button that answers the consent popup on screen (accept the legal terms; leave the
    /// personalised-ads choice as it is), or nullptr when none is shown.
    engine::ui::Button* consentButton = nullptr;
    std::vector<PopupType> shownPopups;
    /// Whether the screen has a popup manager at all (a bare board scene has none).
    bool hasPopupManager = false;

    bool IsShown(PopupType type) const;
    /// Lit: interactable, enabled and on an active object.
    static bool IsLit(const engine::ui::Button* button);

    /// Finds the board, the displays and the popups of the active scene.
    static GameScreenControls Find();
};

}  // namespace game
