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
/// screen pixels from the press makes it a drag (a scene that authors the threshold in
/// density-independent pixels gets it scaled to the screen's density at every press), during which the element's centre
/// follows the pointer; the release drops it on the cell under the pointer. A release without a drag is a tap: the
/// element is clicked first, then dropped. Runs every frame whatever the time scale. A press the interface took (on a
/// control, or while a popup blocks the board) is left alone, and so is the rest of a gesture under which a popup
/// opened: a dragged element goes back and the release taps nothing.
class MergeGridInputHandler : public engine::Component {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 1.0f;
    /// Dots per inch of the screen on which one density-independent pixel is one pixel.
    static constexpr float REFERENCE_DPI = 160.0f;
    /// Real seconds a press must be held still on an element before its info shows, counted from
    /// when the press happened; a release before then is a tap whatever the frame rate.
    static constexpr float ITEM_INFO_HOLD_SECONDS = 0.4f;

    explicit MergeGridInputHandler(engine::Ref<MergeGrid> mergeGrid, float dragThreshold = DEFAULT_DRAG_THRESHOLD);

    void HandleMouseInput();
    void TrySelectElement();
    void DragSelectedElement();
    void HandleClick();
    void DropSelectedElement();
    engine::Vec2 GetMouseWorldPosition() const;

    /// Authors the threshold in density-independent pixels (a finger's wobble is the same size on
    /// every screen): each press sets `_dragThreshold` to `dips` × dpi / 160 screen pixels, at
    /// least 1. Zero or less goes back to the pixels last set.
    void SetDragThresholdDips(float dips) { _dragThresholdDips = dips; }
    /// `dips` in pixels of the screen as the platform reports it now.
    static float DipsToScreenPixels(float dips);

    float DragThreshold() const { return _dragThreshold; }
    bool IsElementSelected() const { return _isElementSelected; }
    bool IsDragging() const { return _isDragging; }
    /// True once the held press showed the element's info; its release is then no tap.
    bool IsShowingInfo() const { return _infoShown; }

protected:
    void Awake() override;
    void Update() override;

private:
    GridElement* HeldElement() const;
    /// Ends the gesture without a tap or a drop: a dragged element goes back to its cell.
    void CancelGesture();

    engine::Ref<MergeGrid> _mergeGrid;
    float _dragThreshold;
    float _dragThresholdDips = 0.0f;
    engine::Ref<GridCell> _selectedGridCell;
    bool _isElementSelected = false;
    engine::Ref<engine::Camera> _camera;
    engine::Vec2 _initialMousePosition;
    bool _isDragging = false;
    double _pressTime = 0.0;
    bool _infoShown = false;
};

}  // namespace game
