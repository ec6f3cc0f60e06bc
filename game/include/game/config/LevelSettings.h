#pragma once
// A board layout: elements and cell states at the start (tab "levelSettings"; the first is used).

#include <vector>

#include "game/config/GridCellStatePosition.h"
#include "game/config/GridElementPosition.h"
#include "qmodules/config/ConfigRecord.h"

namespace game {

class LevelSettings : public qmodules::config::ConfigRecord<LevelSettings> {
public:
    std::vector<GridElementPosition> gridElementsPositions;
    std::vector<GridCellStatePosition> gridCellStatePositions;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("gridElementsPositions", self.gridElementsPositions);
        visit("gridCellStatePositions", self.gridCellStatePositions);
    }
};

}  // namespace game
