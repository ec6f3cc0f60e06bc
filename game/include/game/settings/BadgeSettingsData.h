#pragma once
// One badge's picture, an entry of the badge settings.

#include <nlohmann/json.hpp>

#include "engine/scene/Sprite.h"
#include "game/config/BadgeId.h"

namespace game {

/// In the resource: {"_badgeId": "Cat", "_badgeSprite": "🐱"}; the identifier is a member name
/// of `BadgeId` or its number.
class BadgeSettingsData {
public:
    BadgeSettingsData() = default;
    BadgeSettingsData(game::BadgeId badgeId, engine::Sprite badgeSprite)
        : _badgeId(badgeId), _badgeSprite(std::move(badgeSprite)) {}

    game::BadgeId BadgeId() const { return _badgeId; }
    const engine::Sprite& BadgeSprite() const { return _badgeSprite; }

    friend void from_json(const nlohmann::json& json, BadgeSettingsData& data);

private:
    game::BadgeId _badgeId = game::BadgeId::None;
    engine::Sprite _badgeSprite;
};

}  // namespace game
