#pragma once
// Pictures of the badges: a settings asset read from "Settings/BadgeSettings".

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Sprite.h"
#include "game/config/BadgeId.h"
#include "game/settings/BadgeSettingsData.h"

namespace game {

/// Pictures of the badges, read by the badge collection and the event displays.
class BadgeSettings {
public:
    BadgeSettings() = default;
    explicit BadgeSettings(std::vector<BadgeSettingsData> badgeSettingsDataList)
        : _badgeSettingsDataList(std::move(badgeSettingsDataList)) {}

    const std::vector<BadgeSettingsData>& BadgeSettingsDataList() const { return _badgeSettingsDataList; }

    /// The picture of the first entry with the identifier; empty when there is none.
    engine::Sprite GetBadgeSprite(game::BadgeId badgeId) const;

    friend void from_json(const nlohmann::json& json, BadgeSettings& settings);

private:
    std::vector<BadgeSettingsData> _badgeSettingsDataList;
};

}  // namespace game
