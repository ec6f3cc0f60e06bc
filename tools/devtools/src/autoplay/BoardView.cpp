/*
 * Copies a merge grid into a flat list of plain cell records that can be queried without going
 * back to the grid. FromMergeGrid fills the copy in one pass; PredictLanding, CountElements and
 * EmptyCellCount read only that copy, so later changes on the board do not show until a new view
 * is taken.
 */
#include "devtools/autoplay/BoardView.h"

#include <array>

#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/MergeGrid.h"

namespace game {

BoardView::BoardView(std::int32_t columns, std::int32_t rows)
    : _columns(columns < 0 ? 0 : columns), _rows(rows < 0 ? 0 : rows) {
    // Both counts are already clamped to 0, so a negative size gives an empty list; cast
    // unclamped, -1 would become a huge unsigned number.
    _cells.resize(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows));
    for (std::int32_t x = 0; x < _columns; ++x) {
        for (std::int32_t y = 0; y < _rows; ++y) At({x, y}).position = {x, y};
    }
}

BoardView BoardView::FromMergeGrid(const MergeGrid& grid) {
    if (!grid.IsLaidOut()) return {};
    BoardView view(grid.Columns(), grid.Rows());
    for (std::int32_t x = 0; x < view._columns; ++x) {
        for (std::int32_t y = 0; y < view._rows; ++y) {
            const GridCell* cell = grid.CellAt(x, y);
            // A missing cell keeps the position set by the constructor and the defaults of its
            // other fields.
            if (cell == nullptr) continue;
            BoardCellView& v = view.At({x, y});
            v.state = cell->GridCellState();
            v.reserved = grid.IsCellReserved(*cell);
            if (const GridElement* element = cell->GridElement()) {
                v.element = element->GridElementId();
                v.isGenerator = element->GridElementType() == GridElementType::Generator;
                v.moving = element->IsMoving();
            }
        }
    }
    return view;
}

// Searches breadth first and passes through occupied cells, so the empty cell the fewest steps
// away wins, a diagonal counting as one step. The order of DIRECTIONS settles ties: from (2, 2),
// with (2, 3) taken and (2, 1) empty, the answer is (2, 1).
std::optional<engine::Vec2Int> BoardView::PredictLanding(engine::Vec2Int from) const {
    static constexpr std::array<engine::Vec2Int, 8> DIRECTIONS{
        {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    if (!IsValid(from)) return std::nullopt;
    std::vector<std::uint8_t> visited(_cells.size(), 0);
    std::vector<engine::Vec2Int> queue;
    auto visitNeighbours = [&](engine::Vec2Int p) {
        for (const engine::Vec2Int d : DIRECTIONS) {
            const engine::Vec2Int n{p.x + d.x, p.y + d.y};
            if (!IsValid(n) || visited[Index(n)] != 0) continue;
            // Marking on entry to the queue, not on exit, keeps two neighbours from queueing the
            // same cell twice.
            visited[Index(n)] = 1;
            queue.push_back(n);
        }
    };
    // The start cell is not marked: it may come back as a neighbour's neighbour, and it is occupied.
    visitNeighbours(from);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const engine::Vec2Int p = queue[head];
        if (At(p).IsEmpty()) return p;
        visitNeighbours(p);
    }
    return std::nullopt;
}

std::map<GridElementId, std::int32_t> BoardView::CountElements(bool openOnly) const {
    std::map<GridElementId, std::int32_t> counts;
    for (const BoardCellView& cell : _cells) {
        if (cell.element == GridElementId::None || (openOnly && !cell.IsOpen())) continue;
        ++counts[cell.element];
    }
    return counts;
}

std::int32_t BoardView::EmptyCellCount() const {
    std::int32_t count = 0;
    for (const BoardCellView& cell : _cells) count += cell.IsEmpty() ? 1 : 0;
    return count;
}

}  // namespace game
