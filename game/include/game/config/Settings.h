#pragma once
// The global settings of a run (tab "settings"; only the first record is used).

#include <cstdint>
#include <string>

#include "qmodules/config/ConfigRecord.h"
#include "qmodules/config/Duration.h"

namespace game {

class Settings : public qmodules::config::ConfigRecord<Settings> {
public:
    /// While an element is dragged, elements that cannot merge with it are dimmed.
    bool fadeNonMergeElementsOnElementDrag = false;
    /// Names of game actions that nothing in the game reads.
    std::string unlockSecondNeed;
    std::string unlockThirdNeed;
    /// Game actions that switch the character to its second and third look.
    std::string characterSecondStage;
    std::string characterThirdStage;
    std::int32_t initialEnergy = 0;
    qmodules::config::Duration refillEnergyCooldownTime;
    std::int32_t refillEnergyAmount = 0;
    std::int32_t refillBigAmountOfEnergyButton = 0;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("fadeNonMergeElementsOnElementDrag", self.fadeNonMergeElementsOnElementDrag);
        visit("unlockSecondNeed", self.unlockSecondNeed);
        visit("unlockThirdNeed", self.unlockThirdNeed);
        visit("characterSecondStage", self.characterSecondStage);
        visit("characterThirdStage", self.characterThirdStage);
        visit("initialEnergy", self.initialEnergy);
        visit("refillEnergyCooldownTime", self.refillEnergyCooldownTime);
        visit("refillEnergyAmount", self.refillEnergyAmount);
        visit("refillBigAmountOfEnergyButton", self.refillBigAmountOfEnergyButton);
    }
};

}  // namespace game
