#pragma once
// A merge recipe: two elements, in either order, make the result (tab "recipeSettings").

#include "game/config/GridElementId.h"
#include "qmodules/config/ConfigRecord.h"

namespace game {

class RecipeSettings : public qmodules::config::ConfigRecord<RecipeSettings> {
public:
    game::GridElementId firstGridElementId = game::GridElementId::None;
    game::GridElementId secondGridElementId = game::GridElementId::None;
    game::GridElementId resultGridElementId = game::GridElementId::None;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("firstGridElementId", self.firstGridElementId);
        visit("secondGridElementId", self.secondGridElementId);
        visit("resultGridElementId", self.resultGridElementId);
    }
};

}  // namespace game
