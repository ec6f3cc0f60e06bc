/*
 * Reads a list of badge ids with their sprites from JSON and finds a sprite by id, where the first
 * match wins and an unknown id gives an empty sprite.
 */
#include "game/settings/BadgeSettings.h"

#include "game/settings/SettingsJson.h"

namespace game {

void from_json(const nlohmann::json& json, BadgeSettingsData& data) {
    data._badgeId = ReadEnum<game::BadgeId>(json, "_badgeId");
    data._badgeSprite = ReadSprite(json, "_badgeSprite");
}

void from_json(const nlohmann::json& json, BadgeSettings& settings) {
    // A missing key leaves the list as it was.
    if (auto it = json.find("_badgeSettingsDataList"); it != json.end()) {
        settings._badgeSettingsDataList = it->get<std::vector<BadgeSettingsData>>();
    }
}

engine::Sprite BadgeSettings::GetBadgeSprite(game::BadgeId badgeId) const {
    for (const BadgeSettingsData& data : _badgeSettingsDataList) {
        if (data.BadgeId() == badgeId) return data.BadgeSprite();
    }
    return {};
}

}  // namespace game
