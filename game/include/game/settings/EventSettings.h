#pragma once
// Pictures of the life events: a settings asset read from "Settings/EventSettings".

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Sprite.h"
#include "game/config/EventId.h"
#include "game/settings/EventSettingsData.h"

namespace game {

/// Pictures of the life events. Lookups take the first entry with the identifier.
class EventSettings {
public:
    EventSettings() = default;
    explicit EventSettings(std::vector<EventSettingsData> eventSettingsDataList)
        : _eventSettingsDataList(std::move(eventSettingsDataList)) {}

    const std::vector<EventSettingsData>& EventSettingsDataList() const { return _eventSettingsDataList; }

    /// The picture of the kind of event; empty when the event has no entry.
    engine::Sprite GetEventTypeSprite(game::EventId _eventId) const;
    /// The first choice's picture for option 1, the second's for any other option; empty when
    /// the event has no entry.
    engine::Sprite GetEventOptionSprite(game::EventId _eventId, std::int32_t option) const;

    friend void from_json(const nlohmann::json& json, EventSettings& settings);

private:
    const EventSettingsData* Find(game::EventId eventId) const;

    std::vector<EventSettingsData> _eventSettingsDataList;
};

}  // namespace game
