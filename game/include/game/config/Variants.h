#pragma once
// One row of the designers' variants table; the running game reads variants elsewhere.

#include <string>

#include "qmodules/config/ConfigRecord.h"

namespace game {

class Variants : public qmodules::config::ConfigRecord<Variants> {
public:
    std::string variant;
    float weight = 0.0f;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("variant", self.variant);
        visit("weight", self.weight);
    }
};

}  // namespace game
