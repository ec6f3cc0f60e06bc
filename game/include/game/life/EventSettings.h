#pragma once
// Pictures of the life events: a settings asset read from "Settings/EventSettings".

#include <nlohmann/json.hpp>

namespace game {

/// Pictures of the life events.
class EventSettings {
public:
    friend void from_json(const nlohmann::json&, EventSettings&) {}
};

}  // namespace game
