#pragma once
// One need of the needs sequence (tab "needsSettings").

#include "game/config/GridElementId.h"
#include "qmodules/config/ConfigRecord.h"

namespace game {

class NeedsSettings : public qmodules::config::ConfigRecord<NeedsSettings> {
public:
    game::GridElementId requiredGridElementId = game::GridElementId::None;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("requiredGridElementId", self.requiredGridElementId);
    }
};

}  // namespace game
