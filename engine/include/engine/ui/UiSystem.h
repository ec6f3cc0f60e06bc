#pragma once
// Where the interface toolkit runs in the frame loop.

#include "engine/ui/DrawList.h"

namespace engine::ui {

/// The toolkit's two steps in each frame (see `Application::RunFrame`):
/// - input, at the end of the input phase, before any component's `Start` or `Update`: the
///   `EventSystem` routes the pointer, so clicks run and the board's check
///   (`EventSystem::PressTakenByUI`) is ready before the game's components look at the press;
/// - drawing, at the start of the render phase, after late update, destruction, main-thread posts
///   and scene loads: the `LayoutRebuilder` carries out the frame's requests once, then the draw
///   list is built from every root canvas, for the renderer to draw and tests to read.
class UiSystem {
public:
    static void RunInput();
    static void PrepareDraw();

    /// The draw list of the last `PrepareDraw`.
    static const DrawList& GetDrawList();

    /// Clears the toolkit's process-wide state (pointer, modal blocks, layout requests, the
    /// known canvases and groups, the draw list). For engine resets.
    static void Reset();
};

}  // namespace engine::ui
