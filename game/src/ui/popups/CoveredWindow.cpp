#include "game/ui/popups/CoveredWindow.h"

namespace game {

void CoveredWindow::Follow() {
    auto* window = Object().GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectTransform* cover = _cover.Get();
    if (window == nullptr) return;
    const float covered = cover != nullptr ? cover->Size().y : 0.0f;
    const engine::Vec2 offset = window->OffsetMin();
    // Setting the same offset again would rebuild the layout under the window every frame.
    if (offset.y != covered) window->SetOffsetMin({offset.x, covered});
}

}  // namespace game
