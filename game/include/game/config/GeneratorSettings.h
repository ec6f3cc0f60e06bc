#pragma once
// A generator: the pool it draws from and the game action that opens its cell.

#include <string>

#include "game/config/GridElementId.h"
#include "qmodules/config/ConfigRecord.h"

namespace game {

/// Tab "generatorSettings".
class GeneratorSettings : public qmodules::config::ConfigRecord<GeneratorSettings> {
public:
    game::GridElementId generatorGridElementId = game::GridElementId::None;
    /// The `poolId` of the pool entries it draws from.
    std::string generatorResultPool;
    /// Game action whose firing opens the generator's cell; empty for none.
    std::string unlockGameAction;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("generatorGridElementId", self.generatorGridElementId);
        visit("generatorResultPool", self.generatorResultPool);
        visit("unlockGameAction", self.unlockGameAction);
    }
};

}  // namespace game
