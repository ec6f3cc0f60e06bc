#pragma once
// One cell of the merge board: its position, its state and the element it holds.

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/config/GridCellState.h"

namespace game {

class GridElement;

/// Component on each cell object. A cell starts in `None`; each of the three state visuals (child
/// objects set in the cell template) is shown only in its own state. The board keeps the cell's
/// element and `HasElement` in step with its occupancy flags.
class GridCell : public engine::Component {
public:
    /// The child objects the template shows in the half-open, closed and locked states.
    struct StateVisuals {
        engine::Ref<engine::SceneObject> halfOpen;
        engine::Ref<engine::SceneObject> closed;
        engine::Ref<engine::SceneObject> locked;
    };

    GridCell() = default;
    explicit GridCell(StateVisuals stateVisuals);

    /// Sets the cell's board position and names its object after it.
    void Setup(std::int32_t x, std::int32_t y);
    /// Names the object "Cell_{x}_{y}".
    void SetSceneObjectName();
    /// Stores the state and shows its visuals; an element in the cell is told the new state. The
    /// state it already has changes nothing.
    void SetGridCellState(game::GridCellState gridCellState);
    /// The lock of a cell that has just opened breaks away: a picture of an open lock rises,
    /// grows and fades from where the lock was.
    void PlayUnlock();
    void SetGridElement(game::GridElement* gridElement);
    void RemoveGridElement();
    engine::Vec3 GetWorldPosition() const;

    bool HasElement() const { return _hasElement; }
    void SetHasElement(bool hasElement) { _hasElement = hasElement; }
    engine::Vec2Int GridPosition() const { return _gridPosition; }
    /// The element in the cell, or nullptr.
    game::GridElement* GridElement() const;
    game::GridCellState GridCellState() const { return _gridCellState; }

private:
    engine::Ref<engine::SceneObject> _halfOpenStateVisuals;
    engine::Ref<engine::SceneObject> _closedStateVisuals;
    engine::Ref<engine::SceneObject> _lockedStateVisuals;
    bool _hasElement = false;
    engine::Vec2Int _gridPosition;
    engine::Ref<game::GridElement> _gridElement;
    game::GridCellState _gridCellState = game::GridCellState::None;
};

}  // namespace game
