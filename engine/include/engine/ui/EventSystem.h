#pragma once
// Routes the pointer to the interface before the game sees it, and tells the game what it took.

#include "engine/math/Vec.h"

namespace engine::ui {

class Button;
class Graphic;

/// The interface's side of pointer input, process-wide, main thread only. Once per frame, right
/// after the input of the frame is applied and before any component updates (`UiSystem`), it
/// finds the topmost raycast-target graphic under the pointer and routes the press, the hold and
/// the release to the nearest enabled `Button` on that graphic's object or above it; a click's
/// call-backs therefore run before the frame's updates.
///
/// The game's own pointer handling (the board) asks `PressTakenByUI` (or `PointerTakenByUI` for
/// a whole gesture) and leaves a press alone when it is true: the press landed on an interface
/// graphic, or a modal blocker (a shown popup) was active.
class EventSystem {
public:
    /// The topmost graphic with `RaycastTarget` under a screen point: the last drawn of the
    /// canvas highest in sorting order; only graphics enabled on active objects, inside their
    /// masks. nullptr over nothing.
    static Graphic* Raycast(Vec2 screenPoint);

    /// The pointer is over an interface graphic now, or a modal blocker is active.
    static bool IsPointerOverUI();
    /// The pointer went down in this frame and the interface took the press.
    static bool PressTakenByUI();
    /// The current gesture belongs to the interface: it began with a press the interface took, or
    /// a modal blocker was active in one of its frames (a popup opened under the held pointer).
    /// True from then until the frame after its release, so a drag that started on a control
    /// never reaches the board, and neither does the rest of a gesture a popup interrupted.
    static bool PointerTakenByUI();

    /// The button held down now, or nullptr.
    static Button* PressedButton();

    /// A counter of reasons to keep presses from the game (see `ModalBlocker`). Removing more
    /// than were added is ignored.
    static void AddModalBlock();
    static void RemoveModalBlock();
    static int ModalBlockCount();

    /// The frame's routing (the frame loop's step).
    static void Process();
};

}  // namespace engine::ui
