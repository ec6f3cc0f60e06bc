#pragma once
// Whether a board element is an item or a generator (tab "gridElementSettings").

#include "game/config/GridElementId.h"
#include "game/config/GridElementType.h"
#include "qmodules/config/ConfigRecord.h"

namespace game {

class GridElementSettings : public qmodules::config::ConfigRecord<GridElementSettings> {
public:
    game::GridElementId gridElementId = game::GridElementId::None;
    game::GridElementType gridElementType = game::GridElementType::None;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("gridElementId", self.gridElementId);
        visit("gridElementType", self.gridElementType);
    }
};

}  // namespace game
