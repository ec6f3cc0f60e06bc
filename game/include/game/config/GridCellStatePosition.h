#pragma once
// The state of one board cell at the start of a run.

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "game/config/GridCellState.h"
#include "qmodules/config/ConfigReadContext.h"

namespace game {

/// A cell state at a board position (x the column, y the row).
class GridCellStatePosition {
public:
    game::GridCellState GridCellState = game::GridCellState::None;
    engine::Vec2Int Position;

    GridCellStatePosition() = default;
    GridCellStatePosition(game::GridCellState state, engine::Vec2Int position)
        : GridCellState(state), Position(position) {}

    bool IsValid() const { return GridCellState != game::GridCellState::None; }
    /// Appends "GridCellState does not have a valid value" for None or a number that is no member.
    void Validate(std::vector<std::string>& errors) const;

    /// Keys "GridCellState" and "Position"; older texts use "_gridCellState" and "_position".
    void ReadJson(qmodules::config::JsonObjectReader& reader);

    bool operator==(const GridCellStatePosition&) const = default;
};

}  // namespace game
