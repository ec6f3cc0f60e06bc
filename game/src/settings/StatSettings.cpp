/*
 * Loads a list of per-stat display data and answers lookups by stat id. The getters go through
 * Find, and each has its own answer for a stat that is not listed: an empty sprite, no description
 * or MISSING_STAT_COLOR.
 */
#include "game/settings/StatSettings.h"

#include "game/settings/SettingsJson.h"

namespace game {

void from_json(const nlohmann::json& json, StatSettingsData& data) {
    data._statId = ReadEnum<game::StatId>(json, "_statId");
    data._statSprite = ReadSprite(json, "_statSprite");
    data._statDescription = json.value("_statDescription", std::string());
    // White applies to a listed stat without a colour, not to an unlisted one.
    data._statColor = ReadColor(json, "_statColor", engine::Color::White());
}

void from_json(const nlohmann::json& json, StatSettings& settings) {
    // Without this key the list keeps what it held before.
    if (auto it = json.find("_statSettingsDataList"); it != json.end()) {
        settings._statSettingsDataList = it->get<std::vector<StatSettingsData>>();
    }
}

// With duplicate ids the first entry wins. The pointer refers into the list, so replacing the list
// invalidates it.
const StatSettingsData* StatSettings::Find(game::StatId statId) const {
    for (const StatSettingsData& data : _statSettingsDataList) {
        if (data.StatId() == statId) return &data;
    }
    return nullptr;
}

engine::Sprite StatSettings::GetStatSprite(game::StatId statId) const {
    const StatSettingsData* data = Find(statId);
    return data != nullptr ? data->StatSprite() : engine::Sprite{};
}

std::optional<std::string> StatSettings::GetStatDescription(game::StatId statId) const {
    const StatSettingsData* data = Find(statId);
    if (data == nullptr) return std::nullopt;
    return data->StatDescription();
}

engine::Color StatSettings::GetStatColor(game::StatId statId) const {
    const StatSettingsData* data = Find(statId);
    return data != nullptr ? data->StatColor() : MISSING_STAT_COLOR;
}

}  // namespace game
