#pragma once
// One stat's picture, display name and colour, an entry of the stat settings.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/scene/Sprite.h"
#include "game/config/StatId.h"

namespace game {

/// In the resource: {"_statId": "Happiness", "_statSprite": "😊", "_statDescription": "Happiness",
/// "_statColor": "#FFC94D"}; the identifier is a member name of `StatId` or its number.
class StatSettingsData {
public:
    StatSettingsData() = default;
    StatSettingsData(game::StatId statId, engine::Sprite statSprite, std::string statDescription,
                     engine::Color statColor)
        : _statId(statId),
          _statSprite(std::move(statSprite)),
          _statDescription(std::move(statDescription)),
          _statColor(statColor) {}

    game::StatId StatId() const { return _statId; }
    const engine::Sprite& StatSprite() const { return _statSprite; }
    const std::string& StatDescription() const { return _statDescription; }
    engine::Color StatColor() const { return _statColor; }

    friend void from_json(const nlohmann::json& json, StatSettingsData& data);

private:
    game::StatId _statId = game::StatId::None;
    engine::Sprite _statSprite;
    std::string _statDescription;
    engine::Color _statColor = engine::Color::White();
};

}  // namespace game
