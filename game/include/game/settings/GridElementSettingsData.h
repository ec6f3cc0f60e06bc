#pragma once
// One element identifier and its picture, an entry of the grid elements settings.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Sprite.h"
#include "game/config/GridElementId.h"

namespace game {

/// In the resource: {"_gridElementId": "Food_Lv1_Bread", "_gridElementSprite": "🍞"}; the
/// identifier is a member name of `GridElementId` or its number, the picture an emoji text.
class GridElementSettingsData {
public:
    GridElementSettingsData() = default;
    GridElementSettingsData(game::GridElementId gridElementId, engine::Sprite gridElementSprite)
        : _gridElementId(gridElementId), _gridElementSprite(std::move(gridElementSprite)) {}

    game::GridElementId GridElementId() const { return _gridElementId; }
    const engine::Sprite& GridElementSprite() const { return _gridElementSprite; }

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
    }

private:
    game::GridElementId _gridElementId = game::GridElementId::None;
    engine::Sprite _gridElementSprite;
};

}  // namespace game
