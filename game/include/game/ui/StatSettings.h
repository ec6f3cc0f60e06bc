#pragma once
// Pictures, names and colours of the stats: a settings asset read from "Settings/StatSettings".

#include <nlohmann/json.hpp>

namespace game {

/// Pictures, names and colours of the stats.
class StatSettings {
public:
    friend void from_json(const nlohmann::json&, StatSettings&) {}
};

}  // namespace game
