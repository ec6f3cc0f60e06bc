/*
 * Reads a grid element id and its position from JSON under either of two key spellings, and
 * reports an id that is not a defined value.
 */
#include "game/config/GridElementPosition.h"

#include "qmodules/config/ConfigJsonReader.h"

namespace game {

// One message covers both failed checks, and it is added at most once per call.
void GridElementPosition::Validate(std::vector<std::string>& errors) const {
    if (!IsValid() || !IsDefined(GridElementId)) errors.emplace_back("GridElementId does not have a valid value");
}

void GridElementPosition::ReadJson(qmodules::config::JsonObjectReader& reader) {
    reader.ReadFirst({"GridElementId", "_gridElementId"}, GridElementId);
    reader.ReadFirst({"Position", "_position"}, Position);
}

}  // namespace game
