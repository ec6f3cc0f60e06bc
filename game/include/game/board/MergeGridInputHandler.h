#pragma once
// Turns the primary pointer into taps, drags and drops on the board.

#include "engine/math/Vec.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class GridCell;
class GridElement;
class MergeGrid;

/// A press picks up the element of an open cell; moving the pointer more than `_dragThreshold`
/// screen pixels from the press makes it a drag, during which the element's centre follows the
/// pointer; the release drops it on the cell under the pointer. A release without a drag is a
/// tap: the element is clicked first, then dropped. Runs every frame whatever the time scale. A
/// press the interface took (on a control, or while a popup blocks the board) is left alone.
class MergeGridInputHandler : public engine::Component {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 1.0f;

    explicit MergeGridInputHandler(engine::Ref<MergeGrid> mergeGrid, float dragThreshold = DEFAULT_DRAG_THRESHOLD);

    void HandleMouseInput();
    void TrySelectElement();
    void DragSelectedElement();
    void HandleClick();
    void DropSelectedElement();
    engine::Vec2 GetMouseWorldPosition() const;

    float DragThreshold() const { return _dragThreshold; }
    bool IsElementSelected() const { return _isElementSelected; }
    bool IsDragging() const { return _isDragging; }

protected:
    void Awake() override;
    void Update() override;

private:
    GridElement* HeldElement() const;

    engine::Ref<MergeGrid> _mergeGrid;
    float _dragThreshold;
    engine::Ref<GridCell> _selectedGridCell;
    bool _isElementSelected = false;
    engine::Ref<engine::Camera> _camera;
    engine::Vec2 _initialMousePosition;
    bool _isDragging = false;
};

}  // namespace game
