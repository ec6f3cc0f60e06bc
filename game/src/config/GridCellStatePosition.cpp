/*
 * Reads a cell state and its position from JSON, accepting each key with or without the underscore
 * prefix, and reports a state that is not a defined value.
 */
#include "game/config/GridCellStatePosition.h"

#include "qmodules/config/ConfigJsonReader.h"

namespace game {

// Appends to the caller's list instead of stopping, so errors gathered earlier are kept. Position
// is not checked here.
void GridCellStatePosition::Validate(std::vector<std::string>& errors) const {
    if (!IsValid() || !IsDefined(GridCellState)) errors.emplace_back("GridCellState does not have a valid value");
}

void GridCellStatePosition::ReadJson(qmodules::config::JsonObjectReader& reader) {
    reader.ReadFirst({"GridCellState", "_gridCellState"}, GridCellState);
    reader.ReadFirst({"Position", "_position"}, Position);
}

}  // namespace game
