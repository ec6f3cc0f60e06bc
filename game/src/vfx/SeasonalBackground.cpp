/*
 * Fits a tiled background to the camera's view and picks its tile by the current week. The area is
 * refreshed on each update that has a camera, the tile only when the week differs from _shownWeek.
 */
#include "game/vfx/SeasonalBackground.h"

#include <algorithm>

#include "game/ui/bar/DaysBarDisplay.h"

namespace game {
namespace {

// Room beyond the view, so a tile half outside still shows its inner half.
constexpr float MARGIN = 2.0f;

}  // namespace

void SeasonalBackground::Update() {
    engine::TiledSpriteRenderer* renderer = _references.renderer.Get();
    if (renderer == nullptr) return;
    if (const engine::Camera* camera = _references.camera.Get()) {
        const engine::Vec2Int screen = camera->ScreenSize();
        // Orthographic size is half the view height: size 5 at aspect 2 gives a view of 20 by 10.
        const float height = 2.0f * camera->OrthographicSize();
        const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
        renderer->SetArea({height * aspect + MARGIN, height + MARGIN});
    }
    const DaysBarDisplay* daysBar = _references.daysBar.Get();
    const std::int32_t week = daysBar != nullptr ? daysBar->CurrentWeek() : 1;
    if (week == _shownWeek) return;
    _shownWeek = week;
    // Weeks 1 to 4 select patterns 0 to 3; week 6 stays on 3 and week 0 on 0.
    const auto season = static_cast<std::size_t>(std::clamp(week, 1, 4) - 1);
    renderer->SetTile(_references.seasonPatterns[season]);
}

}  // namespace game
