#pragma once
// The merge board: its cells, what stands in them, and everything that moves elements about.
//
// Sections of the definition (MergeGrid.cpp): life cycle and layout; occupancy and lookups;
// consumption; dragging, dropping and merging; generation and unlocks.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/board/ElementCellMap.h"
#include "game/config/GridCellState.h"
#include "game/config/GridCellStatePosition.h"
#include "game/config/GridElementId.h"
#include "game/config/GridElementPosition.h"
#include "qmodules/events/Subscription.h"

namespace game {

class ConsumeGridElementEvent;
class GenerateGridElementEvent;
class GeneratorUnlockedEvent;
class GridCell;
class GridElement;
class GridElementsSettings;
class GridSettings;
class MergeGridService;

/// The board component, one per board scene. It lays the board out from the first level record
/// when it starts, keeps the cells, their occupancy flags and the element-to-cell map in step,
/// and carries out drops, merges, generation requests, consumption and generator unlocks.
///
/// A cell is empty exactly when its occupancy flag is false; it then holds no element and no
/// map entry points at it. While a merge animation runs, the two merging elements belong to no
/// cell and the merge's target cell is reserved: it reads as empty, but no drop and no generated
/// item can take it until the merge result is placed there.
class MergeGrid : public engine::Component {
public:
    /// Offsets of the eight neighbours, in the order the searches visit them.
    static constexpr std::array<engine::Vec2Int, 8> _neighborDirections{
        {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    /// The first four of them: the edge neighbours.
    static constexpr std::array<engine::Vec2Int, 4> _neighborCardinalDirections{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
    /// World units per second of a merging element.
    static constexpr float MERGE_MOVE_SPEED = 2.0f;
    /// Seconds of the merge result's pop-in.
    static constexpr float MERGE_SCALE_UP_DURATION = 0.4f;
    /// The drop mark lies over the cells and their state visuals, under moving elements.
    static constexpr int DROP_PREVIEW_SORTING_ORDER = 3;

    struct References {
        /// The parents of the cell objects and the element objects, both at the world origin.
        engine::Ref<engine::Transform> gridCellsParent;
        engine::Ref<engine::Transform> gridElementsParent;
        /// Without the service or either settings record no board is laid out.
        MergeGridService* mergeGridService = nullptr;
        const GridSettings* gridSettings = nullptr;
        const GridElementsSettings* gridElementsSettings = nullptr;
    };

    explicit MergeGrid(References references);

    // ---- layout ----
    void CreateGrid();
    void FillGridWithInitialLevelElements();
    void CreateGridElement(const GridElementPosition& gridElementPosition);
    void FillGridWithCellStates();
    void SetGridCellState(engine::Vec2Int gridCellPos, game::GridCellState gridCellState);

    // ---- occupancy and lookups ----
    /// Makes an element of the identifier in the cell; nullptr (logged) when it has no template
    /// or picture in the grid elements settings.
    GridElement* PlaceNewGridElement(GridCell& gridCell, game::GridElementId gridElementId);
    void AssignElementToCell(GridCell& cell, GridElement& element);
    void RemoveElementFromCell(GridCell& cell);
    void UpdateCellOccupancyState(const GridCell& cell, bool isActive);
    bool IsCellEmpty(const GridCell& gridCell) const;
    /// True while the cell is the target of a running merge.
    bool IsCellReserved(const GridCell& gridCell) const;
    void DestroyElementVisuals(GridElement& element);
    void MoveElementVisualsToCell(GridElement& element, const GridCell& cell);

    /// The cell nearest to a world point: halves round to the even neighbour and points outside
    /// the board go to the nearest edge or corner cell; z is ignored.
    engine::Vec2Int GetNearestCellPosition(engine::Vec3 worldPosition) const;
    /// nullptr only before the board is laid out.
    GridCell* GetCellAtWorldPosition(engine::Vec3 worldPos) const;
    GridElement* GetElementAtWorldPosition(engine::Vec3 worldPos) const;
    std::vector<GridCell*> GetValidGridCellNeighbors(engine::Vec2Int position) const;
    std::vector<GridCell*> GetValidGridCellCardinalNeighbors(engine::Vec2Int position) const;
    bool IsValidCell(std::int32_t x, std::int32_t y) const;
    /// Empty and unreserved cells in array order: column by column, rows ascending.
    std::vector<GridCell*> GetEmptyCells() const;
    /// Whether any cell is empty and unreserved, so that a generator has somewhere to put an item.
    bool HasEmptyCell() const;
    /// Shuffles the list in place and answers its first cell (nullptr for an empty list).
    GridCell* GetRandomCellOfList(std::vector<GridCell*>& cellsList) const;
    bool TryGetRandomEmptyCell(GridCell*& gridCell) const;
    /// Whether amountNeeded (at least 1) elements of the identifier stand in open cells; gridCell
    /// is then the last one found, else nullptr.
    bool IsGridElementPresentInAnyFreeCell(game::GridElementId gridElementId, std::int32_t amountNeeded,
                                           GridCell*& gridCell) const;

    // ---- consumption ----
    void OnConsumeGridElementEvent(const ConsumeGridElementEvent& e);
    void ConsumeGridElement(GridCell& gridCell);

    // ---- dragging, dropping and merging ----
    /// The dragged element draws on top; with dimming on, elements that cannot merge with it fade.
    void OnElementDragStarted(GridElement& draggingGridElement);
    void OnElementDragFinished(GridElement& draggingGridElement);
    /// Moves the source cell's element into targetCell, merges it with the element there, or puts
    /// it back where it came from. A generator is never moved onto an empty half-open cell (it
    /// could not be tapped or picked up there); it goes back. A move or a merge publishes
    /// `MergeGridContentChangedEvent` at once, so that no display counts items that left.
    void OnDropSelectedElement(GridCell* targetCell, GridCell* sourceCell);
    bool TryMoveElementToNewCell(GridCell& targetCell, GridCell& sourceCell);
    bool TryMergeElementsIntoNewCell(GridCell& targetCell, GridCell& sourceCell);
    /// Opens the cell of a merge and turns its closed edge neighbours half-open.
    /// Answers how many cells changed towards open.
    int OnMergeDoneChangeCellStates(GridCell& cellOfMerge);

    /// What a drop of the source cell's element on the target would do, for the drag feedback.
    enum class DropOutcome { None, Move, Merge, Refused };
    DropOutcome PreviewDrop(const GridCell* targetCell, const GridCell* sourceCell) const;
    /// Marks the cell under a dragged element with what a drop there would do (green for a merge,
    /// light for a move, red for a refusal); nullptr or `None` hides the mark.
    void ShowDropPreview(const GridCell* targetCell, const GridCell* sourceCell);
    /// The outcome the mark shows now (`None` while hidden).
    DropOutcome ShownDropPreview() const { return _shownDropPreview; }

    // ---- generation and unlocks ----
    void OnGenerateGridElementEvent(const GenerateGridElementEvent& e);
    bool TryCreateGridElementInNearestEmptyCell(GridCell& currentGridCell, game::GridElementId gridElementId,
                                                GridElement& generatorGridElement);
    /// Breadth-first over the eight neighbours from the cell (not counting the cell itself): the
    /// empty, unreserved cell at the fewest king steps, the first discovered among equals.
    /// States play no part.
    bool TryGetNearestEmptyCell(const GridCell& currentGridCell, GridCell*& gridCell);
    void OnGeneratorUnlockedEvent(const GeneratorUnlockedEvent& e);
    void OnGeneratorUnlockedEventChangeCellState(game::GridElementId generatorGridElementId);

    // ---- reading the board ----
    bool IsLaidOut() const { return !_cells.empty(); }
    std::int32_t Columns() const { return _columns; }
    std::int32_t Rows() const { return _rows; }
    float CellSize() const { return _cellSize; }
    /// The cell at (x, y), nullptr outside the board.
    GridCell* CellAt(std::int32_t x, std::int32_t y) const;
    /// The cell holding the element, nullptr when it is in none (also while it merges).
    GridCell* CellOf(GridElement& element) const { return _elementsInCells.Find(&element); }
    const ElementCellMap& ElementsInCells() const { return _elementsInCells; }
    std::size_t MergesInProgress() const { return _mergesInProgress.size(); }

protected:
    void Start() override;

private:
    struct MergeInProgress {
        std::uint32_t id = 0;
        engine::Ref<GridCell> targetCell;
        engine::Ref<GridElement> targetElement;
        engine::Ref<GridElement> sourceElement;
        game::GridElementId result = game::GridElementId::None;
    };

    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(_rows) + static_cast<std::size_t>(y);
    }
    std::size_t Index(const GridCell& cell) const;
    bool IsCellFree(std::size_t index) const {
        return _cellsFilledState[index] == 0 && _cellsReservedState[index] == 0;
    }
    bool CanPlace(game::GridElementId gridElementId) const;
    bool IsParkingGenerator(const GridCell& targetCell, const GridCell& sourceCell) const;
    void CompleteMerge(std::uint32_t mergeId);
    void ReturnElementToCell(GridCell& sourceCell);

    engine::Ref<engine::Transform> _gridCellsParent;
    engine::Ref<engine::Transform> _gridElementsParent;
    MergeGridService* _mergeGridService = nullptr;
    const GridSettings* _gridSettings = nullptr;
    const GridElementsSettings* _gridElementsSettings = nullptr;
    std::int32_t _columns = 0;
    std::int32_t _rows = 0;
    float _cellSize = 1.0f;
    // [column, row] stored column by column: index = x * rows + y.
    std::vector<engine::Ref<GridCell>> _cells;
    std::vector<std::uint8_t> _cellsFilledState;
    std::vector<std::uint8_t> _cellsReservedState;
    ElementCellMap _elementsInCells;
    std::vector<MergeInProgress> _mergesInProgress;
    std::uint32_t _lastMergeId = 0;
    std::vector<qmodules::events::Subscription> _subscriptions;
    // Scratch of the nearest-empty-cell search, kept so that a tap allocates nothing.
    std::vector<std::uint32_t> _visitedStamp;
    std::uint32_t _visitStamp = 0;
    std::vector<engine::Vec2Int> _searchQueue;
    engine::Ref<engine::SceneObject> _dropPreview;
    DropOutcome _shownDropPreview = DropOutcome::None;
};

}  // namespace game
