#pragma once
// A board element placed at the start of a run.

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "game/config/GridElementId.h"
#include "qmodules/config/ConfigReadContext.h"

namespace game {

/// An element identifier at a board position (x the column, y the row).
class GridElementPosition {
public:
    game::GridElementId GridElementId = game::GridElementId::None;
    engine::Vec2Int Position;

    GridElementPosition() = default;
    GridElementPosition(game::GridElementId id, engine::Vec2Int position) : GridElementId(id), Position(position) {}

    bool IsValid() const { return GridElementId != game::GridElementId::None; }
    /// Appends "GridElementId does not have a valid value" for None or a number that is no member.
    void Validate(std::vector<std::string>& errors) const;

    /// Keys "GridElementId" and "Position"; older texts use "_gridElementId" and "_position".
    void ReadJson(qmodules::config::JsonObjectReader& reader);

    bool operator==(const GridElementPosition&) const = default;
};

}  // namespace game
