#pragma once
// Pictures of the badges: a settings asset read from "Settings/BadgeSettings".

#include <nlohmann/json.hpp>

namespace game {

/// Pictures of the badges.
class BadgeSettings {
public:
    friend void from_json(const nlohmann::json&, BadgeSettings&) {}
};

}  // namespace game
