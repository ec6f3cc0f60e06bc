#pragma once
// One element identifier, its picture and its name, an entry of the grid elements settings.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Sprite.h"
#include "game/config/GridElementId.h"

namespace game {

/// In the resource: {"_gridElementId": "Food_Lv2_Sandwitch", "_gridElementSprite": "🥪",
/// "_gridElementDisplayName": "Sandwich"}; the identifier is a member name of `GridElementId` or its
/// number (stored and configured, never shown), the picture an emoji text, the name what a player
/// reads (empty when left out).
class GridElementSettingsData {
public:
    GridElementSettingsData() = default;
    GridElementSettingsData(game::GridElementId gridElementId, engine::Sprite gridElementSprite)
        : _gridElementId(gridElementId), _gridElementSprite(std::move(gridElementSprite)) {}

    game::GridElementId GridElementId() const { return _gridElementId; }
    const engine::Sprite& GridElementSprite() const { return _gridElementSprite; }
    const std::string& GridElementDisplayName() const { return _gridElementDisplayName; }

    friend void from_json(const nlohmann::json& json, GridElementSettingsData& data) {
        const nlohmann::json& id = json.at("_gridElementId");
        if (id.is_string()) {
            if (!TryParseEnum(id.get_ref<const std::string&>(), data._gridElementId)) {
                throw nlohmann::json::other_error::create(
                    501, "_gridElementId \"" + id.get<std::string>() + "\" is no GridElementId", &json);
            }
        } else {
            data._gridElementId = static_cast<game::GridElementId>(id.get<std::int32_t>());
        }
        data._gridElementSprite = engine::Sprite::Emoji(json.value("_gridElementSprite", std::string()));
        data._gridElementDisplayName = json.value("_gridElementDisplayName", std::string());
    }

private:
    game::GridElementId _gridElementId = game::GridElementId::None;
    engine::Sprite _gridElementSprite;
    std::string _gridElementDisplayName;
};

}  // namespace game
