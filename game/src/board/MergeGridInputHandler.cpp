#include "game/board/MergeGridInputHandler.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/MergeGrid.h"

namespace game {

MergeGridInputHandler::MergeGridInputHandler(engine::Ref<MergeGrid> mergeGrid, float dragThreshold)
    : _mergeGrid(std::move(mergeGrid)), _dragThreshold(dragThreshold) {}

void MergeGridInputHandler::Awake() { _camera = engine::Camera::Main(); }

void MergeGridInputHandler::Update() { HandleMouseInput(); }

GridElement* MergeGridInputHandler::HeldElement() const {
    GridCell* cell = _selectedGridCell.Get();
    return cell != nullptr ? cell->GridElement() : nullptr;
}

engine::Vec2 MergeGridInputHandler::GetMouseWorldPosition() const {
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) camera = engine::Camera::Main();
    if (camera == nullptr) return {};
    const engine::Vec2 screen = engine::Input::PointerPosition();
    return camera->ScreenToWorld({screen.x, screen.y, 0.0f}).XY();
}

void MergeGridInputHandler::HandleMouseInput() {
    if (engine::Input::PointerDown()) {
        _isDragging = false;
        _initialMousePosition = engine::Input::PointerPosition();
        if (engine::ui::EventSystem::PressTakenByUI()) {
            // A press on a control or under a shown popup belongs to the interface; the whole
            // gesture leaves the board alone.
            _selectedGridCell.Reset();
            _isElementSelected = false;
            return;
        }
        TrySelectElement();
        return;
    }
    if (!_isElementSelected) return;
    MergeGrid* grid = _mergeGrid.Get();
    GridElement* element = HeldElement();
    if (grid == nullptr || element == nullptr) {
        // The element left its cell while held (taken by a need, say): there is nothing to move.
        _selectedGridCell.Reset();
        _isElementSelected = false;
        _isDragging = false;
        return;
    }
    if (engine::Input::PointerHeld()) {
        if (!_isDragging) {
            if (engine::Vec2::Distance(engine::Input::PointerPosition(), _initialMousePosition) > _dragThreshold) {
                _isDragging = true;
                grid->OnElementDragStarted(*element);
                element->OnElementDragStarted();
            }
            if (!_isDragging) return;
        }
        DragSelectedElement();
    } else if (engine::Input::PointerUp()) {
        if (_isDragging) {
            grid->OnElementDragFinished(*element);
            element->OnElementDragFinished();
        } else {
            HandleClick();
        }
        DropSelectedElement();
    }
}

void MergeGridInputHandler::TrySelectElement() {
    MergeGrid* grid = _mergeGrid.Get();
    GridCell* cell = grid != nullptr ? grid->GetCellAtWorldPosition(GetMouseWorldPosition()) : nullptr;
    if (cell == nullptr || cell->GridCellState() != GridCellState::Open) return;
    _selectedGridCell = cell;
    _isElementSelected = cell->HasElement();
}

void MergeGridInputHandler::DragSelectedElement() {
    if (GridElement* element = HeldElement()) {
        const engine::Vec2 world = GetMouseWorldPosition();
        element->GetTransform().SetPosition({world.x, world.y, 0.0f});
    }
}

void MergeGridInputHandler::HandleClick() {
    if (GridElement* element = HeldElement()) element->OnElementClick();
}

void MergeGridInputHandler::DropSelectedElement() {
    if (MergeGrid* grid = _mergeGrid.Get()) {
        grid->OnDropSelectedElement(grid->GetCellAtWorldPosition(GetMouseWorldPosition()), _selectedGridCell.Get());
    }
    _selectedGridCell.Reset();
    _isElementSelected = false;
}

}  // namespace game
