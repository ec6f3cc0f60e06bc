#pragma once
// A counted game action: which player actions count and at what count it fires.

#include <cstdint>
#include <string>

#include "game/config/GameActionType.h"
#include "qmodules/config/ConfigRecord.h"

namespace game {

/// Tab "gameActionSettings"; the record's id is the game action's name.
class GameActionSettings : public qmodules::config::ConfigRecord<GameActionSettings> {
public:
    game::GameActionType type = game::GameActionType::None;
    /// Filters: a GridElementId member name ("Food_Lv3_Pizza") or empty.
    std::string gridElementType;
    std::string gridElementId;
    std::int32_t value = 0;
    bool valueCanBeHigher = false;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("type", self.type);
        visit("gridElementType", self.gridElementType);
        visit("gridElementId", self.gridElementId);
        visit("value", self.value);
        visit("valueCanBeHigher", self.valueCanBeHigher);
    }
};

}  // namespace game
