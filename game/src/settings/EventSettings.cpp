/*
 * Reads the sprites of each event from JSON, one for its type and two for its options, and hands
 * them out by event id, with an empty sprite for an unknown id.
 */
#include "game/settings/EventSettings.h"

#include "game/settings/SettingsJson.h"

namespace game {

void from_json(const nlohmann::json& json, EventSettingsData& data) {
    data._evenId = ReadEnum<game::EventId>(json, "_evenId");
    data._eventTypeSprite = ReadSprite(json, "_eventTypeSprite");
    data._eventOption1 = ReadSprite(json, "_eventOption1");
    data._eventOption2 = ReadSprite(json, "_eventOption2");
}

void from_json(const nlohmann::json& json, EventSettings& settings) {
    if (auto it = json.find("_eventSettingsDataList"); it != json.end()) {
        settings._eventSettingsDataList = it->get<std::vector<EventSettingsData>>();
    }
}

// The pointer leads into the list itself, so it holds only until the list is replaced. Of entries
// with the same id the first is found.
const EventSettingsData* EventSettings::Find(game::EventId eventId) const {
    for (const EventSettingsData& data : _eventSettingsDataList) {
        if (data.EventId() == eventId) return &data;
    }
    return nullptr;
}

engine::Sprite EventSettings::GetEventTypeSprite(game::EventId _eventId) const {
    const EventSettingsData* data = Find(_eventId);
    return data != nullptr ? data->EventTypeSprite() : engine::Sprite{};
}

engine::Sprite EventSettings::GetEventOptionSprite(game::EventId _eventId, std::int32_t option) const {
    const EventSettingsData* data = Find(_eventId);
    if (data == nullptr) return {};
    // Only 1 selects the first option; 0, 2 or 7 would all give the second.
    return option == 1 ? data->EventOption1() : data->EventOption2();
}

}  // namespace game
