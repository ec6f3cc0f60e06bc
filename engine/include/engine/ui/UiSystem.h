#pragma once
// Where the interface toolkit runs in the frame loop.

#include "engine/ui/DrawList.h"

namespace engine::ui {

/// Building an interface in code, for example a panel with a button and its label:
///
///     auto& canvas = ui::Canvas::Create("GameCanvas");              // 1080 x 1920 reference
///     auto& panel = ui::RectTransform::Create("Panel", canvas.Object());
///     panel.SetAnchors({0.05f, 0.1f}, {0.95f, 0.3f});               // stretches with the screen
///     panel.SetSizeDelta({0, 0});
///     panel.Object().AddComponent<ui::Image>().SetColor(cream);
///     auto& goRect = ui::RectTransform::Create("Go", panel.Object());
///     goRect.SetSizeDelta({300, 120});
///     goRect.Object().AddComponent<ui::Image>().SetColor(accent);
///     auto& go = goRect.Object().AddComponent<ui::Button>();
///     _goClicked = go.OnClick().Subscribe([this] { OnGoButtonClicked(); });  // an engine::Connection member
///     auto& label = ui::RectTransform::Create("Label", goRect.Object());
///     label.StretchToParent();
///     label.Object().AddComponent<ui::Text>("Go!").SetAlignment(ui::TextAnchor::MiddleCenter);
///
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
    /// Carries out the pending layout requests, then builds the draw list; with `buildDrawList`
    /// false (nothing will draw it, as without a window) the list is left to be built when
    /// `GetDrawList` is first asked for it.
    static void PrepareDraw(bool buildDrawList = true);

    /// The draw list of the last `PrepareDraw`, built now from the interface as it stands if that
    /// frame left it unbuilt.
    static const DrawList& GetDrawList();
};

}  // namespace engine::ui
