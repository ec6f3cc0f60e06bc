#pragma once
// A copy of what the board shows, for the bot to plan on: each cell's state and element.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "game/config/GridCellState.h"
#include "game/config/GridElementId.h"

namespace game {

class MergeGrid;

struct BoardCellView {
    engine::Vec2Int position;
    GridCellState state = GridCellState::None;
    /// `None` for an empty cell.
    GridElementId element = GridElementId::None;
    bool isGenerator = false;
    /// The target of a running merge: empty, but no item may land there.
    bool reserved = false;
    /// Its element is still flying in from a generator: a merge onto it waits for the flight,
    /// while picking it up ends the flight at once.
    bool moving = false;

    bool IsEmpty() const { return element == GridElementId::None && !reserved; }
    /// A player can pick its element up (and drop on it).
    bool IsOpen() const { return state == GridCellState::Open; }
    /// A dragged element can be dropped here.
    bool IsDropTarget() const { return state == GridCellState::Open || state == GridCellState::HalfOpen; }
};

/// The board as a grid of cell views, column by column like the board's own arrays.
class BoardView {
public:
    BoardView() = default;
    BoardView(std::int32_t columns, std::int32_t rows);

    /// What the board holds now; an empty view before it is laid out.
    static BoardView FromMergeGrid(const MergeGrid& grid);

    std::int32_t Columns() const { return _columns; }
    std::int32_t Rows() const { return _rows; }
    bool IsValid(engine::Vec2Int p) const { return p.x >= 0 && p.y >= 0 && p.x < _columns && p.y < _rows; }
    BoardCellView& At(engine::Vec2Int p) { return _cells[Index(p)]; }
    const BoardCellView& At(engine::Vec2Int p) const { return _cells[Index(p)]; }
    const std::vector<BoardCellView>& Cells() const { return _cells; }

    /// Where an item made by a generator standing at `from` lands: the board's breadth-first
    /// search over the eight neighbours for the nearest empty, unreserved cell, whatever its
    /// state. Nothing when the board is full.
    std::optional<engine::Vec2Int> PredictLanding(engine::Vec2Int from) const;
    /// Number of each element on the board, generators included, by the state of its cell.
    std::map<GridElementId, std::int32_t> CountElements(bool openOnly) const;
    std::int32_t EmptyCellCount() const;

    /// Position of a cell in `Cells()`.
    std::size_t Index(engine::Vec2Int p) const {
        return static_cast<std::size_t>(p.x) * static_cast<std::size_t>(_rows) + static_cast<std::size_t>(p.y);
    }

private:
    std::int32_t _columns = 0;
    std::int32_t _rows = 0;
    std::vector<BoardCellView> _cells;
};

}  // namespace game
