#include "game/board/GridCell.h"

#include <string>

#include "game/board/GridElement.h"

namespace game {

GridCell::GridCell(StateVisuals stateVisuals)
    : _halfOpenStateVisuals(std::move(stateVisuals.halfOpen)),
      _closedStateVisuals(std::move(stateVisuals.closed)),
      _lockedStateVisuals(std::move(stateVisuals.locked)) {}

void GridCell::Setup(std::int32_t x, std::int32_t y) {
    _gridPosition = {x, y};
    SetSceneObjectName();
}

void GridCell::SetSceneObjectName() {
    Object().SetName("Cell_" + std::to_string(_gridPosition.x) + "_" + std::to_string(_gridPosition.y));
}

void GridCell::SetGridCellState(game::GridCellState gridCellState) {
    if (gridCellState == _gridCellState) return;
    _gridCellState = gridCellState;
    if (auto* visuals = _halfOpenStateVisuals.Get()) visuals->SetActive(gridCellState == GridCellState::HalfOpen);
    if (auto* visuals = _closedStateVisuals.Get()) visuals->SetActive(gridCellState == GridCellState::Closed);
    if (auto* visuals = _lockedStateVisuals.Get()) visuals->SetActive(gridCellState == GridCellState::Locked);
    if (game::GridElement* element = GridElement(); _hasElement && element != nullptr) {
        element->SetHiddenByCell(gridCellState == GridCellState::Closed);
        element->OnGridCellStateChanged(gridCellState);
    }
}

void GridCell::SetGridElement(game::GridElement* gridElement) {
    _gridElement = gridElement;
    _hasElement = true;
}

void GridCell::RemoveGridElement() {
    _gridElement.Reset();
    _hasElement = false;
}

game::GridElement* GridCell::GridElement() const { return _gridElement.Get(); }

engine::Vec3 GridCell::GetWorldPosition() const { return GetTransform().Position(); }

}  // namespace game
