/*
 * On waking, reads the cell size and column count and moves its own object to the horizontal
 * middle of the grid, leaving y and z alone.
 */
#include "game/board/CenterCameraOnMergeGrid.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "game/settings/GridSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"

namespace game {

void CenterCameraOnMergeGrid::Awake() {
    auto* settings = ServiceLocator::Get<LocalGameSettingsService>();
    const GridSettings* grid = settings != nullptr ? settings->GridSettings() : nullptr;
    if (grid == nullptr) {
        engine::log::Warn("camera: no grid settings are registered; the camera stays where the scene put it");
        return;
    }
    _cellSize = grid->CellSize();
    _columns = grid->Columns();
    _hasSettings = true;
    CenterCamera();
}

void CenterCameraOnMergeGrid::CenterCamera() {
    if (!_hasSettings) return;
    engine::Transform& transform = GetTransform();
    engine::Vec3 position = transform.Position();
    // Cells are centred on whole multiples of the cell size, hence the half cell taken off: 7
    // columns of size 1 give 3.5 - 0.5 = 3, the centre of the fourth column.
    position.x = _cellSize * static_cast<float>(_columns) * 0.5f - _cellSize * 0.5f;
    transform.SetPosition(position);
}

}  // namespace game
