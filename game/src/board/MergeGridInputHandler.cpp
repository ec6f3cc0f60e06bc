#include "game/board/MergeGridInputHandler.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "game/board/BoardRefusedEvent.h"
#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/GridElementInfoRequestedEvent.h"
#include "game/board/MergeGrid.h"
#include "qmodules/events/EventBus.h"

namespace game {

MergeGridInputHandler::MergeGridInputHandler(engine::Ref<MergeGrid> mergeGrid, float dragThreshold)
    : _mergeGrid(std::move(mergeGrid)), _dragThreshold(dragThreshold) {}

float MergeGridInputHandler::DipsToScreenPixels(float dips) {
    const float dpi = engine::Platform::Dpi();
    return std::max(1.0f, dips * (dpi > 0.0f ? dpi : REFERENCE_DPI) / REFERENCE_DPI);
}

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
        _infoShown = false;
        _pressTime = engine::Input::PointerChangeTime();
        _initialMousePosition = engine::Input::PointerPosition();
        // The density can change between presses (a window moved to another display).
        if (_dragThresholdDips > 0.0f) _dragThreshold = DipsToScreenPixels(_dragThresholdDips);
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
    if (engine::ui::EventSystem::PointerTakenByUI() || engine::ui::EventSystem::ModalBlockCount() > 0) {
        // A popup opened under the held press: the gesture is over for the board.
        CancelGesture();
        return;
    }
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
            if (!_isDragging) {
                // Held still: after a moment the element tells what it is, and the press is no
                // longer a tap. The moment is measured from when the press happened, and a slow
                // frame does not count for a finger that may already have let go.
                if (!_infoShown && engine::Input::PointerHeldFor(ITEM_INFO_HOLD_SECONDS)) {
                    _infoShown = true;
                    qmodules::events::EventBus::singleton().Send(
                        GridElementInfoRequestedEvent(element->GridElementId()));
                }
                return;
            }
        }
        DragSelectedElement();
    } else if (engine::Input::PointerUp()) {
        if (_isDragging) {
            grid->OnElementDragFinished(*element);
            element->OnElementDragFinished();
        } else {
            // A release that happened before the hold time is a tap, even when it reached the
            // game late and the info already showed.
            const bool quick = engine::Input::PointerChangeTime() - _pressTime < ITEM_INFO_HOLD_SECONDS;
            if (_infoShown) {
                qmodules::events::EventBus::singleton().Send(GridElementInfoRequestedEvent(GridElementId::None));
            }
            if (!_infoShown || quick) HandleClick();
        }
        _infoShown = false;
        DropSelectedElement();
    }
}

void MergeGridInputHandler::TrySelectElement() {
    MergeGrid* grid = _mergeGrid.Get();
    GridCell* cell = grid != nullptr ? grid->GetCellAtWorldPosition(GetMouseWorldPosition()) : nullptr;
    if (cell == nullptr) return;
    if (cell->GridCellState() != GridCellState::Open) {
        // An element the player can see but not take answers with a shake and a reason.
        GridElement* element = cell->GridElement();
        const GridCellState state = cell->GridCellState();
        if (element != nullptr && (state == GridCellState::Locked || state == GridCellState::HalfOpen)) {
            element->Shake();
            qmodules::events::EventBus::singleton().Send(
                BoardRefusedEvent(state == GridCellState::Locked ? BoardRefusal::Locked : BoardRefusal::HalfOpen,
                                  element->GridElementId()));
        }
        return;
    }
    _selectedGridCell = cell;
    _isElementSelected = cell->HasElement();
}

void MergeGridInputHandler::DragSelectedElement() {
    if (GridElement* element = HeldElement()) {
        const engine::Vec2 world = GetMouseWorldPosition();
        element->GetTransform().SetPosition({world.x, world.y, 0.0f});
        if (MergeGrid* grid = _mergeGrid.Get()) {
            grid->ShowDropPreview(grid->GetCellAtWorldPosition({world.x, world.y, 0.0f}), _selectedGridCell.Get());
        }
    }
}

void MergeGridInputHandler::CancelGesture() {
    MergeGrid* grid = _mergeGrid.Get();
    GridElement* element = HeldElement();
    if (grid != nullptr && element != nullptr && _isDragging) {
        // Whatever lay under the pointer, the element goes home and nothing merges or moves.
        grid->OnElementDragFinished(*element);
        element->OnElementDragFinished();
        grid->OnDropSelectedElement(nullptr, _selectedGridCell.Get());
    }
    if (_infoShown) qmodules::events::EventBus::singleton().Send(GridElementInfoRequestedEvent(GridElementId::None));
    _infoShown = false;
    _isDragging = false;
    _selectedGridCell.Reset();
    _isElementSelected = false;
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
