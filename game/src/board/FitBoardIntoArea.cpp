/*
 * Zooms a camera and places its own transform so that the whole board fits inside a UI rectangle,
 * centred in it. Awake takes the grid's dimensions from the settings, and Fit works the rest out
 * from the present screen and area sizes, so a later call follows a changed layout.
 */
#include "game/board/FitBoardIntoArea.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "game/settings/GridSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"

namespace game {

void FitBoardIntoArea::Awake() {
    auto* settings = ServiceLocator::Get<LocalGameSettingsService>();
    if (const GridSettings* grid = settings != nullptr ? settings->GridSettings() : nullptr) {
        _cellSize = grid->CellSize();
        _columns = grid->Columns();
        _rows = grid->Rows();
    }
    Fit();
}

bool FitBoardIntoArea::Fit() {
    engine::Camera* camera = _camera.Get();
    const engine::ui::RectTransform* area = _area.Get();
    if (camera == nullptr || area == nullptr || _columns <= 0 || _rows <= 0 || _cellSize <= 0.0f) return false;
    const engine::RectF rect = area->ScreenRect();
    const engine::Vec2Int screen = camera->ScreenSize();
    if (rect.w <= 0.0f || rect.h <= 0.0f || screen.x <= 0 || screen.y <= 0) return false;

    // Screen pixels per world unit: the board's width and height both fit.
    const float boardWidth = _cellSize * static_cast<float>(_columns);
    const float boardHeight = _cellSize * static_cast<float>(_rows);
    const float pixelsPerUnit = std::min(rect.w / boardWidth, rect.h / boardHeight);
    // The orthographic size is half the visible height in world units: a screen 1000 pixels high
    // at 100 pixels per unit shows 10 units, so the size is 5.
    camera->SetOrthographicSize(static_cast<float>(screen.y) * 0.5f / pixelsPerUnit);

    // The board's middle (cells stand at whole multiples of the cell size) under the area's
    // middle; screen y runs down, world y up.
    const engine::Vec2 boardMiddle{_cellSize * static_cast<float>(_columns - 1) * 0.5f,
                                   _cellSize * static_cast<float>(_rows - 1) * 0.5f};
    const engine::Vec2 areaMiddle = rect.Center();
    engine::Transform& transform = GetTransform();
    engine::Vec3 position = transform.Position();
    // The camera moves against the area's offset: an area centred 100 pixels right of the screen's
    // middle, at 100 pixels per unit, puts the camera 1 unit left of the board's middle.
    position.x = boardMiddle.x - (areaMiddle.x - static_cast<float>(screen.x) * 0.5f) / pixelsPerUnit;
    position.y = boardMiddle.y + (areaMiddle.y - static_cast<float>(screen.y) * 0.5f) / pixelsPerUnit;
    transform.SetPosition(position);
    return true;
}

}  // namespace game
