#pragma once
// One entry of a generator's result pool (tab "generatorResultPools").

#include <cstdint>
#include <string>

#include "game/config/GridElementId.h"
#include "qmodules/config/ConfigRecord.h"

namespace game {

class GeneratorResultPools : public qmodules::config::ConfigRecord<GeneratorResultPools> {
public:
    /// The pool the entry belongs to.
    std::string poolId;
    game::GridElementId gridElementId = game::GridElementId::None;
    /// Relative chance among the pool's available entries.
    std::int32_t weight = 0;
    /// Empty: always available; otherwise the game action that must have fired first.
    std::string unlockGameAction;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("poolId", self.poolId);
        visit("gridElementId", self.gridElementId);
        visit("weight", self.weight);
        visit("unlockGameAction", self.unlockGameAction);
    }
};

}  // namespace game
