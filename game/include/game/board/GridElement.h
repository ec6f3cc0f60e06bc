#pragma once
// Base of everything that stands in a board cell: items and generators.

#include <functional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "game/config/GridCellState.h"
#include "game/config/GridElementId.h"
#include "game/config/GridElementType.h"

namespace game {

/// Component on each element object. Its picture is drawn by a sprite renderer on a visuals
/// child (both set in the element template); the board changes the picture's opacity and
/// sorting order, and animations scale and shift the visuals child.
class GridElement : public engine::Component {
public:
    /// Sorting order of the picture while the element rests in a cell.
    static constexpr int IN_CELL_SORTING_ORDER = 2;
    /// Sorting order while it is dragged or flies across the board.
    static constexpr int MOVING_SORTING_ORDER = 4;

    /// What the element template sets.
    struct Visuals {
        engine::Ref<engine::SpriteRenderer> spriteRenderer;
        engine::Ref<engine::Transform> visualsTransform;
    };

    explicit GridElement(Visuals visuals);

    virtual game::GridElementType GridElementType() const = 0;

    game::GridElementId GridElementId() const { return _gridElementId; }
    void SetGridElementId(game::GridElementId gridElementId) { _gridElementId = gridElementId; }

    /// Sets the identifier and the picture.
    void Setup(game::GridElementId gridElementId, const engine::Sprite& sprite);
    void SetupSpriteIcon(const engine::Sprite& sprite);
    engine::Vec3 GetWorldPosition() const;
    /// Keeps the picture's colour and sets its opacity.
    void ChangeVisualsAlpha(float value);
    /// Sorting order 2 in a cell, 4 otherwise.
    void ChangeVisualsLayer(bool inCellLayer);
    void OnGridCellStateChanged(game::GridCellState gridCellState);

    virtual void AddListeners() {}
    virtual void OnElementClick() {}
    virtual void OnElementDragStarted() {}
    virtual void OnElementDragFinished() {}
    virtual void TryStartBounce(game::GridCellState /*gridCellState*/) {}

    /// Moves to where `gridElement` stands now, at `speed` world units per second, easing out;
    /// then back to the in-cell sorting order and `completed`.
    void MoveToGridElement(game::GridElement& gridElement, float speed, std::function<void()> completed = {});
    /// Pop-in of a new element: the visuals child grows from 0 to full size with an overshoot.
    void ScaleUp(float duration);
    /// Flight of a new item from the generator to its own position, with a sideways swerve, a
    /// growth from nothing and a punch on arrival.
    void MoveFromGridElement(game::GridElement& gridElement);
    /// Ends a running flight or merge move at once at its end, so that the element can be put
    /// somewhere else without the animation pulling it back.
    void CompleteMovement();
    /// True while a flight or merge move runs.
    bool IsMoving() const { return _movementTween.IsActive(); }

    // ---- feedback ----
    /// Seconds of the eased return of an element whose drop was refused.
    static constexpr float SNAP_BACK_DURATION = 0.15f;
    /// Scale of the picture while the element is held in a drag.
    static constexpr float LIFTED_SCALE = 1.18f;
    /// A short sideways shake of the picture: the element says no.
    void Shake();
    /// A joyful hop of the picture (a generator that has just been unlocked).
    void Celebrate();
    bool IsShaking() const { return _shakeTween.IsActive(); }
    /// Eases the element back to `position` (its cell) instead of jumping there; a later move,
    /// drag or flight ends it at once (`CompleteMovement`).
    void SnapBackTo(engine::Vec3 position);
    /// Lifts the picture (larger, with a soft shadow under it) while it is held in a drag, and
    /// sets it down again.
    void SetLifted(bool lifted);
    bool IsLifted() const { return _lifted; }
    /// A closed cell hides its element completely: the player learns what it holds when it opens.
    void SetHiddenByCell(bool hidden);
    bool IsHiddenByCell() const { return _hiddenByCell; }

    engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.Get(); }
    engine::Transform* VisualsTransform() const { return _visualsTransform.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Transform> _visualsTransform;
    game::GridElementId _gridElementId = game::GridElementId::None;
    engine::Transform* _transform = nullptr;

private:
    engine::SceneObject* Shadow();

    engine::tween::TweenHandle _movementTween;
    engine::tween::TweenHandle _shakeTween;
    engine::tween::TweenHandle _liftTween;
    engine::Ref<engine::SceneObject> _shadow;
    bool _lifted = false;
    bool _hiddenByCell = false;
};

}  // namespace game
