/*
 * Runs the merge board: it lays out cells and starting elements, then moves, merges, generates and
 * consumes elements as drags and events arrive. An element's place is recorded in its cell, in
 * _elementsInCells and in _cellsFilledState, and these must agree, so changes go through
 * AssignElementToCell and RemoveElementFromCell. A merge has two stages: at the drop both elements
 * leave their cells and the target is reserved, and when the flight ends CompleteMerge puts the
 * result there. Successful drops, finished merges, generation and consumption end with a
 * MergeGridContentChangedEvent, sent once the board is up to date.
 */
#include "game/board/MergeGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/board/BoardRefusedEvent.h"
#include "game/board/ConsumeGridElementEvent.h"
#include "game/board/GenerateGridElementEvent.h"
#include "game/board/GeneratorUnlockedEvent.h"
#include "game/board/GridCell.h"
#include "game/board/GridCellsOpenedEvent.h"
#include "game/board/GridElement.h"
#include "game/board/GridElementCreatedWithGeneratorEvent.h"
#include "game/board/GridElementCreatedWithMergeEvent.h"
#include "game/board/MergeGridContentChangedEvent.h"
#include "game/board/MergeGridService.h"
#include "game/settings/GridElementsSettings.h"
#include "game/settings/GridSettings.h"
#include "game/utility/EngineRandomSource.h"
#include "game/vfx/BoardEffects.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

// ==== life cycle and layout ====

MergeGrid::MergeGrid(References references)
    : _gridCellsParent(std::move(references.gridCellsParent)),
      _gridElementsParent(std::move(references.gridElementsParent)),
      _mergeGridService(references.mergeGridService),
      _gridSettings(references.gridSettings),
      _gridElementsSettings(references.gridElementsSettings) {}

// The order matters: cells must exist before elements can be put in them. Elements go in before
// the level's cell states are applied, so AssignElementToCell sees the state each cell was created
// with, not the one the level asks for.
void MergeGrid::Start() {
    if (_mergeGridService == nullptr || _gridSettings == nullptr || _gridElementsSettings == nullptr) {
        engine::log::Error("board: the board service or the grid settings are not registered; no board is laid out");
        return;
    }
    CreateGrid();
    // CreateGrid returns nothing. A failure shows only as an empty _cells, and leaving here also
    // skips the subscriptions, so the bus cannot call the handlers on a board that was not laid
    // out.
    if (!IsLaidOut()) return;
    FillGridWithInitialLevelElements();
    FillGridWithCellStates();
    auto& bus = EventBus::singleton();
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&MergeGrid::OnGenerateGridElementEvent>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&MergeGrid::OnConsumeGridElementEvent>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&MergeGrid::OnGeneratorUnlockedEvent>(this)));
}

void MergeGrid::CreateGrid() {
    auto cellTemplate = engine::TemplateRegistry::Instance().Find(_gridSettings->GridCellTemplate());
    if (!cellTemplate) {
        engine::log::Error("board: no cell template \"{}\" is registered; no board is laid out",
                           _gridSettings->GridCellTemplate());
        return;
    }
    _columns = _gridSettings->Columns();
    _rows = _gridSettings->Rows();
    _cellSize = _gridSettings->CellSize();
    // The flags and visit stamps have the same length as _cells, so one index serves a cell and
    // everything kept about it. A board of 7 x 9 gives 63 entries in each.
    const std::size_t count = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    _cells.assign(count, {});
    _cellsFilledState.assign(count, 0);
    _cellsReservedState.assign(count, 0);
    _visitedStamp.assign(count, 0);
    // The first search raises this to 1, so cells still stamped 0 count as not visited.
    _visitStamp = 0;
    _searchQueue.clear();
    // Every cell once, and the start cell once more as a neighbour of a neighbour.
    _searchQueue.reserve(count + 1);
    _elementsInCells.Clear();
    for (std::int32_t x = 0; x < _columns; ++x) {
        for (std::int32_t y = 0; y < _rows; ++y) {
            // Cell (x, y) is centred at (x, y) times the cell size: with a size of 1.5, cell (2,
            // 3) stands at (3.0, 4.5). GetNearestCellPosition inverts this formula, so the two
            // must change together.
            engine::SceneObject* object = engine::Instantiate(
                *cellTemplate, _gridCellsParent.Get(),
                engine::Vec3{_cellSize * static_cast<float>(x), _cellSize * static_cast<float>(y), 0.0f});
            GridCell* cell = object != nullptr ? object->GetComponent<GridCell>() : nullptr;
            if (cell == nullptr) {
                engine::log::Error("board: the cell template \"{}\" made no GridCell; no board is laid out",
                                   _gridSettings->GridCellTemplate());
                if (object != nullptr) engine::Destroy(object);
                // Emptying the list marks the layout as failed. _columns and _rows keep their
                // values, which is why lookups test _cells as well as the range.
                _cells.clear();
                return;
            }
            // Index(const GridCell&) reads these coordinates back to find the cell's flags, so
            // they must be set before the cell is used for anything else.
            cell->Setup(x, y);
            _cells[Index(x, y)] = cell;
        }
    }
}

void MergeGrid::FillGridWithInitialLevelElements() {
    for (const GridElementPosition& entry : _mergeGridService->GetCurrentLevelInitialGridElementPositions()) {
        CreateGridElement(entry);
    }
}

void MergeGrid::CreateGridElement(const GridElementPosition& gridElementPosition) {
    if (gridElementPosition.GridElementId == GridElementId::None) return;
    GridCell* cell = CellAt(gridElementPosition.Position.x, gridElementPosition.Position.y);
    if (cell == nullptr) {
        engine::log::Error("board: the level puts {} at ({}, {}), outside the {} x {} board; it is left out",
                           ToString(gridElementPosition.GridElementId), gridElementPosition.Position.x,
                           gridElementPosition.Position.y, _columns, _rows);
        return;
    }
    // When a level names the same cell twice, the element already standing there stays and the
    // later entry is skipped without a message.
    if (!IsCellEmpty(*cell)) return;
    PlaceNewGridElement(*cell, gridElementPosition.GridElementId);
}

// Entries are applied in order, so a later state for the same position replaces an earlier one.
void MergeGrid::FillGridWithCellStates() {
    for (const GridCellStatePosition& entry : _mergeGridService->GetCurrentLevelInitialGridCellStatePosition()) {
        SetGridCellState(entry.Position, entry.GridCellState);
    }
}

void MergeGrid::SetGridCellState(engine::Vec2Int gridCellPos, game::GridCellState gridCellState) {
    GridCell* cell = CellAt(gridCellPos.x, gridCellPos.y);
    if (cell == nullptr) {
        engine::log::Error("board: the level sets the state of ({}, {}), outside the {} x {} board; it is left out",
                           gridCellPos.x, gridCellPos.y, _columns, _rows);
        return;
    }
    cell->SetGridCellState(gridCellState);
}

// ==== occupancy and lookups ====

GridCell* MergeGrid::CellAt(std::int32_t x, std::int32_t y) const {
    if (!IsValidCell(x, y) || _cells.empty()) return nullptr;
    return _cells[Index(x, y)].Get();
}

std::size_t MergeGrid::Index(const GridCell& cell) const {
    const engine::Vec2Int position = cell.GridPosition();
    return Index(position.x, position.y);
}

// Makes the same template lookup as PlaceNewGridElement but creates nothing. Merging calls it
// before it gives up the two elements, and PreviewDrop calls it so that a merge is not promised
// for a result without a template.
bool MergeGrid::CanPlace(game::GridElementId gridElementId) const {
    engine::Sprite sprite;
    const GridElementType type = _mergeGridService->GetGridElementTypeFromId(gridElementId);
    return _gridElementsSettings->GetGridElementTemplate(gridElementId, type, sprite).IsValid();
}

// Does not check whether the cell is empty or reserved; the caller must have settled that. On
// failure it returns null and leaves the cell and its flags untouched.
GridElement* MergeGrid::PlaceNewGridElement(GridCell& gridCell, game::GridElementId gridElementId) {
    const engine::Vec3 position = gridCell.GetWorldPosition();
    const GridElementType type = _mergeGridService->GetGridElementTypeFromId(gridElementId);
    engine::Sprite sprite;
    const engine::TemplateId elementTemplate =
        _gridElementsSettings->GetGridElementTemplate(gridElementId, type, sprite);
    if (!elementTemplate.IsValid()) {
        engine::log::Error("board: {} has no entry (or no template) in the grid elements settings; it is not placed",
                           ToString(gridElementId));
        return nullptr;
    }
    engine::SceneObject* object = engine::Instantiate(elementTemplate, _gridElementsParent.Get(), position);
    GridElement* element = object != nullptr ? object->GetComponent<GridElement>() : nullptr;
    if (element == nullptr) {
        engine::log::Error("board: the template for {} made no grid element; it is not placed",
                           ToString(gridElementId));
        if (object != nullptr) engine::Destroy(object);
        return nullptr;
    }
    element->Setup(gridElementId, sprite);
    element->ChangeVisualsLayer(true);
    AssignElementToCell(gridCell, *element);
    return element;
}

// Does not release a cell the element stood in before, so a move must call RemoveElementFromCell
// on the old cell first. The element is hidden on a Closed cell only; on a HalfOpen one it stays
// visible and can be merged onto.
void MergeGrid::AssignElementToCell(GridCell& cell, GridElement& element) {
    _elementsInCells.Set(&element, &cell);
    cell.SetGridElement(&element);
    element.SetHiddenByCell(cell.GridCellState() == GridCellState::Closed);
    UpdateCellOccupancyState(cell, true);
}

void MergeGrid::RemoveElementFromCell(GridCell& cell) {
    // The map is keyed by the element, so the entry has to go while the cell still knows which
    // element it holds. The element's scene object is not destroyed here: a move reuses it, and a
    // merge still needs it for the flight.
    if (GridElement* element = cell.GridElement()) _elementsInCells.Remove(element);
    cell.RemoveGridElement();
    UpdateCellOccupancyState(cell, false);
}

void MergeGrid::UpdateCellOccupancyState(const GridCell& cell, bool isActive) {
    _cellsFilledState[Index(cell)] = isActive ? 1 : 0;
}

// Looks at the filled flag alone. The target of a running merge is empty by this test too, so code
// that wants to put something in a cell must also ask IsCellReserved.
bool MergeGrid::IsCellEmpty(const GridCell& gridCell) const { return _cellsFilledState[Index(gridCell)] == 0; }

bool MergeGrid::IsCellReserved(const GridCell& gridCell) const { return _cellsReservedState[Index(gridCell)] != 0; }

void MergeGrid::DestroyElementVisuals(GridElement& element) { engine::Destroy(&element.Object()); }

void MergeGrid::MoveElementVisualsToCell(GridElement& element, const GridCell& cell) {
    // A flight still running would carry the element back to where it was going.
    element.CompleteMovement();
    element.GetTransform().SetPosition(cell.GetWorldPosition());
}

engine::Vec2Int MergeGrid::GetNearestCellPosition(engine::Vec3 worldPosition) const {
    // In double and clamped before the conversion, so that points far off the board (or not a
    // number at all) still land on an edge cell.
    auto axis = [this](float coordinate, std::int32_t count) {
        // Rounds to the closest cell centre: with a cell size of 1.5, coordinate 4.0 gives 2.67
        // and so cell 3. In the default rounding mode an exact half goes to the even cell, 2.5 to
        // 2 and 3.5 to 4.
        double cell = std::nearbyint(static_cast<double>(coordinate) / static_cast<double>(_cellSize));
        const double last = static_cast<double>(std::max(count, 1) - 1);
        // The test is negated on purpose. Every comparison with NaN is false, so "cell < 0.0"
        // would let NaN through to the integer conversion, while this form turns it into 0.
        if (!(cell >= 0.0)) cell = 0.0;
        if (cell > last) cell = last;
        return static_cast<std::int32_t>(cell);
    };
    return {axis(worldPosition.x, _columns), axis(worldPosition.y, _rows)};
}

// A point off the board yields the closest edge cell, not null. Callers for whom outside means no
// cell must check the bounds themselves.
GridCell* MergeGrid::GetCellAtWorldPosition(engine::Vec3 worldPos) const {
    if (_cells.empty()) return nullptr;
    const engine::Vec2Int position = GetNearestCellPosition(worldPos);
    return _cells[Index(position.x, position.y)].Get();
}

GridElement* MergeGrid::GetElementAtWorldPosition(engine::Vec3 worldPos) const {
    GridCell* cell = GetCellAtWorldPosition(worldPos);
    return cell != nullptr ? cell->GridElement() : nullptr;
}

bool MergeGrid::IsValidCell(std::int32_t x, std::int32_t y) const {
    return x >= 0 && x < _columns && y >= 0 && y < _rows;
}

// Neighbours that would lie off the board are left out, so cells at an edge or corner get a
// shorter list and callers need no range checks.
std::vector<GridCell*> MergeGrid::GetValidGridCellNeighbors(engine::Vec2Int position) const {
    std::vector<GridCell*> neighbors;
    for (engine::Vec2Int offset : _neighborDirections) {
        if (GridCell* cell = CellAt(position.x + offset.x, position.y + offset.y)) neighbors.push_back(cell);
    }
    return neighbors;
}

std::vector<GridCell*> MergeGrid::GetValidGridCellCardinalNeighbors(engine::Vec2Int position) const {
    std::vector<GridCell*> neighbors;
    for (engine::Vec2Int offset : _neighborCardinalDirections) {
        if (GridCell* cell = CellAt(position.x + offset.x, position.y + offset.y)) neighbors.push_back(cell);
    }
    return neighbors;
}

std::vector<GridCell*> MergeGrid::GetEmptyCells() const {
    std::vector<GridCell*> empty;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (IsCellFree(i)) empty.push_back(_cells[i].Get());
    }
    return empty;
}

// Applies the same test as GetEmptyCells but stops at the first hit and builds no list.
bool MergeGrid::HasEmptyCell() const {
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (IsCellFree(i)) return true;
    }
    return false;
}

// Shuffles the caller's list in place and returns its first entry, so the list's order is changed
// afterwards. An empty list gives null.
GridCell* MergeGrid::GetRandomCellOfList(std::vector<GridCell*>& cellsList) const {
    if (cellsList.empty()) return nullptr;
    IRandomSource& random = EngineRandomSource::Shared();
    // Walks down from the end, swapping each entry with one at or before it. For three cells, i =
    // 3 swaps index 2 with one of 0 to 2, then i = 2 swaps index 1 with 0 or 1. A list of n cells
    // takes n - 1 draws from the shared random source, and a single cell takes none.
    for (std::size_t i = cellsList.size(); i >= 2; --i) {
        const auto j = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(i)));
        std::swap(cellsList[i - 1], cellsList[j]);
    }
    return cellsList.front();
}

bool MergeGrid::TryGetRandomEmptyCell(GridCell*& gridCell) const {
    std::vector<GridCell*> empty = GetEmptyCells();
    gridCell = GetRandomCellOfList(empty);
    return gridCell != nullptr;
}

bool MergeGrid::IsGridElementPresentInAnyFreeCell(game::GridElementId gridElementId, std::int32_t amountNeeded,
                                                  GridCell*& gridCell) const {
    // An amount of zero or less is treated as 1, so success always means that at least one
    // matching cell was found and gridCell can be set.
    const std::int32_t needed = std::max(amountNeeded, 1);
    std::int32_t found = 0;
    gridCell = nullptr;
    GridCell* last = nullptr;
    _elementsInCells.ForEach([&](GridElement* element, GridCell* cell) {
        // Despite the method's name, the cell is occupied; what counts is that its state is Open.
        // With two needed, the first match gives 1 < 2 and the walk goes on, the second gives 2 <
        // 2 and stops it, and gridCell becomes the second match's cell.
        if (element->GridElementId() != gridElementId || cell->GridCellState() != GridCellState::Open) return true;
        last = cell;
        return ++found < needed;
    });
    if (found >= needed) {
        gridCell = last;
        return true;
    }
    return false;
}

// ==== consumption ====

void MergeGrid::OnConsumeGridElementEvent(const ConsumeGridElementEvent& e) {
    GridCell* cell = nullptr;
    // If no open cell holds the item, the request is dropped: nothing is removed and no content
    // change is sent.
    if (IsGridElementPresentInAnyFreeCell(e.GridElementId(), 1, cell)) ConsumeGridElement(*cell);
}

void MergeGrid::ConsumeGridElement(GridCell& gridCell) {
    if (GridElement* element = gridCell.GridElement()) DestroyElementVisuals(*element);
    RemoveElementFromCell(gridCell);
    // Sent last, so a listener that counts items on the board no longer finds the consumed one.
    EventBus::singleton().Send(MergeGridContentChangedEvent());
}

// ==== dragging, dropping and merging ====

void MergeGrid::OnElementDragStarted(GridElement& draggingGridElement) {
    // The element follows the pointer from now on; a flight still running would pull it away.
    draggingGridElement.CompleteMovement();
    draggingGridElement.ChangeVisualsLayer(false);
    draggingGridElement.SetLifted(true);
    if (!_mergeGridService->IsFadeNonMergeElementsOnElementDragActive()) return;
    const GridElementId dragged = draggingGridElement.GridElementId();
    const float dimmed = _gridElementsSettings->FadeNonMergeElementsOnElementDragValue();
    // Dims the elements that have no recipe with the dragged one, leaving possible partners at
    // full strength. The dragged element is skipped explicitly, since it may have no recipe with
    // its own kind and would otherwise be dimmed in the player's hand.
    _elementsInCells.ForEach([&](GridElement* element, GridCell*) {
        GridElementId result;
        if (element != &draggingGridElement &&
            !_mergeGridService->TryGetGridElementMergeResult(dragged, element->GridElementId(), result)) {
            element->ChangeVisualsAlpha(dimmed);
        }
        return true;
    });
}

void MergeGrid::OnElementDragFinished(GridElement& draggingGridElement) {
    draggingGridElement.ChangeVisualsLayer(true);
    draggingGridElement.SetLifted(false);
    // Two nulls make PreviewDrop answer None, which hides the mark.
    ShowDropPreview(nullptr, nullptr);
    if (!_mergeGridService->IsFadeNonMergeElementsOnElementDragActive()) return;
    // Restores every element on the board, not just those dimmed at the start, so no record of
    // what was faded is needed.
    _elementsInCells.ForEach([](GridElement* element, GridCell*) {
        element->ChangeVisualsAlpha(1.0f);
        return true;
    });
}

void MergeGrid::OnDropSelectedElement(GridCell* targetCell, GridCell* sourceCell) {
    if (sourceCell == nullptr || sourceCell->GridElement() == nullptr) return;
    if (targetCell != nullptr) {
        // A move is tried first and succeeds only on an empty, unreserved cell; an occupied one
        // falls through to the merge. A generator skips the move onto a HalfOpen cell but may
        // still merge there. Dropping an element on its own cell fails both attempts and ends in
        // the plain return at the bottom.
        const GridCellState state = targetCell->GridCellState();
        if ((state == GridCellState::Open || state == GridCellState::HalfOpen) &&
            ((!IsParkingGenerator(*targetCell, *sourceCell) && TryMoveElementToNewCell(*targetCell, *sourceCell)) ||
             TryMergeElementsIntoNewCell(*targetCell, *sourceCell))) {
            // Whatever moved, the displays look again: an item that left an open cell no longer
            // counts as handed in, and a choice must not stay lit for it.
            EventBus::singleton().Send(MergeGridContentChangedEvent());
            return;
        }
        // Refused and None differ for the player: a closed or reserved cell, or a parked
        // generator, shakes the element and sends a reason, while two elements without a recipe
        // just part quietly.
        if (PreviewDrop(targetCell, sourceCell) == DropOutcome::Refused) {
            // A drop the board cannot take says so: the element shakes on its way back.
            GridElement* element = sourceCell->GridElement();
            ReturnElementToCell(*sourceCell);
            element->Shake();
            const BoardRefusal reason = IsParkingGenerator(*targetCell, *sourceCell)
                                            ? BoardRefusal::GeneratorNeedsOpenCell
                                            : BoardRefusal::DropRefused;
            EventBus::singleton().Send(BoardRefusedEvent(reason, element->GridElementId()));
            return;
        }
    }
    ReturnElementToCell(*sourceCell);
}

// Answers what a drop would do without changing anything. It repeats the conditions of
// TryMoveElementToNewCell and TryMergeElementsIntoNewCell, so a rule changed there must change
// here too, or the mark will promise something the drop does not do.
MergeGrid::DropOutcome MergeGrid::PreviewDrop(const GridCell* targetCell, const GridCell* sourceCell) const {
    if (targetCell == nullptr || sourceCell == nullptr || targetCell == sourceCell) return DropOutcome::None;
    const GridElement* element = sourceCell->GridElement();
    if (element == nullptr) return DropOutcome::None;
    const GridCellState state = targetCell->GridCellState();
    if (state != GridCellState::Open && state != GridCellState::HalfOpen) return DropOutcome::Refused;
    if (IsCellEmpty(*targetCell)) {
        // A cell whose merge is still in flight has no element and lands in this branch, so it
        // shows as Refused until the result arrives.
        if (IsCellReserved(*targetCell) || IsParkingGenerator(*targetCell, *sourceCell)) return DropOutcome::Refused;
        return DropOutcome::Move;
    }
    const GridElement* standing = targetCell->GridElement();
    GridElementId result;
    if (standing != nullptr && _mergeGridService != nullptr &&
        _mergeGridService->TryGetGridElementMergeResult(standing->GridElementId(), element->GridElementId(), result) &&
        CanPlace(result)) {
        return DropOutcome::Merge;
    }
    // Two elements that do not merge: the dragged one simply goes home, as players expect.
    return DropOutcome::None;
}

void MergeGrid::ShowDropPreview(const GridCell* targetCell, const GridCell* sourceCell) {
    const DropOutcome outcome = PreviewDrop(targetCell, sourceCell);
    _shownDropPreview = outcome;
    engine::SceneObject* mark = _dropPreview.Get();
    if (outcome == DropOutcome::None) {
        if (mark != nullptr) mark->SetActive(false);
        return;
    }
    // The mark is created the first time there is something to show, then kept and reused; later
    // calls only restyle, move or hide it.
    if (mark == nullptr) {
        engine::Transform* parent = _gridCellsParent.Get();
        if (parent == nullptr) return;
        mark = &parent->Object().CreateChild("DropPreview");
        mark->AddComponent<engine::ShapeRenderer>().SetSortingOrder(DROP_PREVIEW_SORTING_ORDER);
        _dropPreview = mark;
    }
    // These colours stand for a plain move; the branches below replace them for a merge or a
    // refusal.
    engine::Color fill = engine::Color::FromRgb(0xFFFFFF, 0.35f);
    engine::Color edge = engine::Color::FromRgb(0xC9935F);
    if (outcome == DropOutcome::Merge) {
        fill = engine::Color::FromRgb(0x7BC67B, 0.45f);
        edge = engine::Color::FromRgb(0x3E8E3E);
    } else if (outcome == DropOutcome::Refused) {
        fill = engine::Color::FromRgb(0xF07167, 0.40f);
        edge = engine::Color::FromRgb(0xC0392B);
    }
    // All measures scale with the cell. At a cell size of 1 the mark is a 0.96 square with a
    // corner measure of 0.2 and a stroke of 0.06, slightly smaller than the cell.
    engine::ShapeStyle style =
        engine::ShapeStyle::Filled({_cellSize * 0.96f, _cellSize * 0.96f}, _cellSize * 0.2f, fill);
    style.strokeWidth = _cellSize * 0.06f;
    style.strokeColor = edge;
    auto* shape = mark->GetComponent<engine::ShapeRenderer>();
    if (shape == nullptr) return;  // the mark is made with one; nothing else removes it
    shape->SetStyle(style);
    // targetCell cannot be null here, because PreviewDrop answers None for a null target and that
    // case has already returned.
    mark->GetTransform().SetPosition(targetCell->GetWorldPosition());
    mark->SetActive(true);
}

bool MergeGrid::IsParkingGenerator(const GridCell& targetCell, const GridCell& sourceCell) const {
    // A generator on a half-open cell can be neither tapped nor picked up again, and when it is
    // the only source of what the events ask for the run could never end. An item may be parked
    // there: a merge onto it opens the cell.
    const GridElement* element = sourceCell.GridElement();
    return targetCell.GridCellState() == GridCellState::HalfOpen && element != nullptr &&
           element->GridElementType() == GridElementType::Generator;
}

void MergeGrid::ReturnElementToCell(GridCell& sourceCell) {
    // Eased, not a jump: the player sees where the element went.
    if (GridElement* element = sourceCell.GridElement()) element->SnapBackTo(sourceCell.GetWorldPosition());
}

bool MergeGrid::TryMoveElementToNewCell(GridCell& targetCell, GridCell& sourceCell) {
    // A merge's target stays its own until the result arrives.
    if (!IsCellEmpty(targetCell) || IsCellReserved(targetCell)) return false;
    GridElement* element = sourceCell.GridElement();
    if (element == nullptr) return false;
    // The old cell must be released first. Both calls change the map entry of the same element, so
    // assigning first and removing second would erase the new entry and leave the element on the
    // board but missing from every walk over _elementsInCells.
    RemoveElementFromCell(sourceCell);
    AssignElementToCell(targetCell, *element);
    MoveElementVisualsToCell(*element, targetCell);
    return true;
}

bool MergeGrid::TryMergeElementsIntoNewCell(GridCell& targetCell, GridCell& sourceCell) {
    // Without this check, an element dropped on its own cell would be looked up as a pair with
    // itself, and a recipe for two of its kind would merge it alone.
    if (&targetCell == &sourceCell) return false;
    GridElement* targetElement = targetCell.GridElement();
    GridElement* sourceElement = sourceCell.GridElement();
    if (targetElement == nullptr || sourceElement == nullptr) return false;
    GridElementId result;
    if (!_mergeGridService->TryGetGridElementMergeResult(targetElement->GridElementId(), sourceElement->GridElementId(),
                                                         result)) {
        return false;
    }
    // A result the board cannot show would cost the player both elements: keep them instead.
    if (!CanPlace(result)) {
        engine::log::Error(
            "board: the recipe for {} and {} makes {}, which has no entry in the grid elements "
            "settings; the elements stay as they are",
            ToString(targetElement->GridElementId()), ToString(sourceElement->GridElementId()), ToString(result));
        return false;
    }
    // Nothing may fail after this point, since both elements now leave the board's records. Their
    // scene objects live on for the flight, but they can no longer be counted, consumed or dimmed.
    // The source cell is free again at once.
    RemoveElementFromCell(sourceCell);
    RemoveElementFromCell(targetCell);
    // Removing the target element has just marked this cell as empty. The reservation stops
    // another element from being moved in before the result arrives, and CompleteMerge lifts it.
    _cellsReservedState[Index(targetCell)] = 1;

    MergeInProgress merge;
    // Several merges can be in flight together and finish in any order. An id still finds the
    // right record after others have been added or erased, which an index or a pointer into the
    // vector would not.
    merge.id = ++_lastMergeId;
    merge.targetCell = &targetCell;
    merge.targetElement = targetElement;
    merge.sourceElement = sourceElement;
    merge.result = result;
    _mergesInProgress.push_back(merge);

    // The record is stored before the flight starts, so CompleteMerge can find it whenever the
    // callback runs. The callback holds a Ref and an id instead of plain pointers, because the
    // grid may be gone by the time the flight ends.
    sourceElement->MoveToGridElement(*targetElement, MERGE_MOVE_SPEED,
                                     [grid = engine::Ref<MergeGrid>(this), id = merge.id] {
                                         if (MergeGrid* alive = grid.Get()) alive->CompleteMerge(id);
                                     });
    return true;
}

void MergeGrid::CompleteMerge(std::uint32_t mergeId) {
    auto it = std::find_if(_mergesInProgress.begin(), _mergesInProgress.end(),
                           [mergeId](const MergeInProgress& merge) { return merge.id == mergeId; });
    // A finished merge has no record left, so a second call with the same id does nothing.
    if (it == _mergesInProgress.end()) return;
    // Copied because the erase on the next line invalidates the iterator, and the fields are still
    // needed below.
    const MergeInProgress merge = *it;
    _mergesInProgress.erase(it);

    if (GridElement* target = merge.targetElement.Get()) DestroyElementVisuals(*target);
    if (GridElement* source = merge.sourceElement.Get()) DestroyElementVisuals(*source);
    GridCell* cell = merge.targetCell.Get();
    if (cell == nullptr) return;
    // The reservation ends only now, in the same call that places the result, so no drop can slip
    // in between.
    _cellsReservedState[Index(*cell)] = 0;
    if (GridElement* placed = PlaceNewGridElement(*cell, merge.result)) placed->ScaleUp(MERGE_SCALE_UP_DURATION);
    if (auto* effects = GetComponent<BoardEffects>())
        effects->PlayAtCell(BoardEffect::MergeBurst, cell->GridPosition());
    // Cells are opened before any event goes out, so listeners already see the new states. They
    // hear of the created item first, then of opened cells if there were any, and of the content
    // change last.
    const int opened = OnMergeDoneChangeCellStates(*cell);
    auto& bus = EventBus::singleton();
    bus.Send(GridElementCreatedWithMergeEvent(merge.result));
    if (opened > 0) bus.Send(GridCellsOpenedEvent(opened));
    bus.Send(MergeGridContentChangedEvent());
}

int MergeGrid::OnMergeDoneChangeCellStates(GridCell& cellOfMerge) {
    // Counts cells whose state changes, not only those that become Open. A merge on a HalfOpen
    // cell with two Closed neighbours returns 1 + 2 = 3; one on an Open cell with no Closed
    // neighbours returns 0, and no GridCellsOpenedEvent is sent.
    int opened = cellOfMerge.GridCellState() != GridCellState::Open ? 1 : 0;
    cellOfMerge.SetGridCellState(GridCellState::Open);
    for (GridCell* neighbor : GetValidGridCellCardinalNeighbors(cellOfMerge.GridPosition())) {
        // Closed neighbours advance one step, to HalfOpen. Neighbours that are HalfOpen already
        // stay so, and this merge does not open them fully.
        if (neighbor->GridCellState() != GridCellState::Closed) continue;
        neighbor->SetGridCellState(GridCellState::HalfOpen);
        ++opened;
        if (auto* effects = GetComponent<BoardEffects>()) {
            effects->PlayAtCell(BoardEffect::CellReveal, neighbor->GridPosition());
        }
    }
    return opened;
}

// ==== generation and unlocks ====

void MergeGrid::OnGenerateGridElementEvent(const GenerateGridElementEvent& e) {
    GridElement* generator = e.GeneratorGridElement();
    if (generator == nullptr) return;
    GridElementId item;
    if (!_mergeGridService->TryGetGeneratorResult(generator->GridElementId(), item)) return;
    // The search starts from the generator's cell, so a generator that stands in no cell produces
    // nothing. If no cell can be found or the item cannot be placed, no event is sent either.
    GridCell* cell = _elementsInCells.Find(generator);
    if (cell == nullptr) return;
    if (TryCreateGridElementInNearestEmptyCell(*cell, item, *generator)) {
        auto& bus = EventBus::singleton();
        bus.Send(GridElementCreatedWithGeneratorEvent(item));
        bus.Send(MergeGridContentChangedEvent());
    }
}

bool MergeGrid::TryCreateGridElementInNearestEmptyCell(GridCell& currentGridCell, game::GridElementId gridElementId,
                                                       GridElement& generatorGridElement) {
    GridCell* target = nullptr;
    if (!TryGetNearestEmptyCell(currentGridCell, target)) return false;
    GridElement* element = PlaceNewGridElement(*target, gridElementId);
    if (element == nullptr) return false;
    // The element already belongs to its target cell and only its visuals travel from the
    // generator. The cell counts as filled from the start of the flight, so nothing else can be
    // moved there meanwhile.
    element->MoveFromGridElement(generatorGridElement);
    return true;
}

// A breadth-first search outward from the given cell: cells one step away are tested before those
// two steps away, so the first free one is the nearest in steps. Between equally near cells the
// order of _neighborDirections decides.
bool MergeGrid::TryGetNearestEmptyCell(const GridCell& currentGridCell, GridCell*& gridCell) {
    gridCell = nullptr;
    if (_cells.empty()) return false;
    // A fresh stamp marks this search's visits without clearing the whole array.
    if (++_visitStamp == 0) {
        // When the counter wraps round to 0, stamps left by much older searches could equal a new
        // value and make unvisited cells look visited. Clearing them all and restarting at 1 rules
        // that out.
        std::fill(_visitedStamp.begin(), _visitedStamp.end(), 0u);
        _visitStamp = 1;
    }
    _searchQueue.clear();
    auto enqueueNeighbors = [this](engine::Vec2Int from) {
        for (engine::Vec2Int offset : _neighborDirections) {
            const engine::Vec2Int next = from + offset;
            if (!IsValidCell(next.x, next.y)) continue;
            std::uint32_t& stamp = _visitedStamp[Index(next.x, next.y)];
            if (stamp == _visitStamp) continue;
            // Stamped when queued, not when examined. Otherwise a cell next to several queued
            // cells would be added once by each of them, and the queue would outgrow the space
            // reserved in CreateGrid.
            stamp = _visitStamp;
            _searchQueue.push_back(next);
        }
    };
    enqueueNeighbors(currentGridCell.GridPosition());
    // The queue grows while it is being read, so the loop uses an index and checks the size again
    // each time.
    for (std::size_t front = 0; front < _searchQueue.size(); ++front) {
        const engine::Vec2Int position = _searchQueue[front];
        const std::size_t index = Index(position.x, position.y);
        if (IsCellFree(index)) {
            gridCell = _cells[index].Get();
            return gridCell != nullptr;
        }
        // The search spreads through cells that are not free as well, so a ring of occupied or
        // closed cells around the generator does not cut it off from free cells beyond.
        enqueueNeighbors(position);
    }
    return false;
}

void MergeGrid::OnGeneratorUnlockedEvent(const GeneratorUnlockedEvent& e) {
    OnGeneratorUnlockedEventChangeCellState(e.GridElementId());
}

void MergeGrid::OnGeneratorUnlockedEventChangeCellState(game::GridElementId generatorGridElementId) {
    _elementsInCells.ForEach([&](GridElement* element, GridCell* cell) {
        if (element->GridElementId() != generatorGridElementId) return true;
        // Read before the cell is opened, because afterwards the answer would always be false. A
        // generator that already stood on an Open cell gets no unlock animation.
        const bool wasClosedOff = cell->GridCellState() != GridCellState::Open;
        cell->SetGridCellState(GridCellState::Open);
        if (wasClosedOff) {
            // A moment for the unlock: the lock breaks away and the generator jumps for joy.
            cell->PlayUnlock();
            element->Celebrate();
            if (auto* effects = GetComponent<BoardEffects>())
                effects->PlayAtCell(BoardEffect::CellReveal, cell->GridPosition());
        }
        // Ends the walk at the first match, so one event opens one cell even if several generators
        // of this kind are on the board.
        return false;
    });
}

}  // namespace game
