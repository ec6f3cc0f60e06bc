#pragma once
// Element templates and item pictures: a settings asset read from "Settings/GridElementsSettings".

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Sprite.h"
#include "engine/scene/TemplateId.h"
#include "game/config/GridElementId.h"
#include "game/config/GridElementType.h"
#include "game/settings/GridElementSettingsData.h"

namespace game {

/// Templates of the board's elements, their pictures and the dimming during a drag. Fields left
/// out of the resource keep the defaults below.
class GridElementsSettings {
public:
    GridElementsSettings() = default;
    explicit GridElementsSettings(std::vector<GridElementSettingsData> gridElementSettingsDataList)
        : _gridElementSettingsDataList(std::move(gridElementSettingsDataList)) {}

    /// Opacity of the elements that cannot merge with the dragged one.
    float FadeNonMergeElementsOnElementDragValue() const { return _fadeNonMergeElementsOnElementDragValue; }
    const std::vector<GridElementSettingsData>& GridElementSettingsDataList() const {
        return _gridElementSettingsDataList;
    }
    /// Template names of an item and of a generator element.
    const std::string& ItemGridElementTemplate() const { return _itemGridElementTemplate; }
    const std::string& GeneratorGridElementTemplate() const { return _generatorGridElementTemplate; }

    /// For the first entry with this identifier: the item template for `Item`, the generator
    /// template for any other type, and the entry's picture. No entry, or a template name that
    /// is not registered: an invalid id and an empty picture.
    engine::TemplateId GetGridElementTemplate(game::GridElementId gridElementId, game::GridElementType gridElementType,
                                              engine::Sprite& elementSprite) const;
    /// The picture of the first entry with this identifier; empty when there is none.
    engine::Sprite GetGridElementSprite(game::GridElementId gridElementId) const;
    /// The player's name in the first entry with this identifier; empty when there is none.
    std::string GetGridElementDisplayName(game::GridElementId gridElementId) const;

    friend void from_json(const nlohmann::json& json, GridElementsSettings& settings) {
        settings._fadeNonMergeElementsOnElementDragValue =
            json.value("_fadeNonMergeElementsOnElementDragValue", settings._fadeNonMergeElementsOnElementDragValue);
        settings._itemGridElementTemplate = json.value("_itemGridElementTemplate", settings._itemGridElementTemplate);
        settings._generatorGridElementTemplate =
            json.value("_generatorGridElementTemplate", settings._generatorGridElementTemplate);
        if (auto it = json.find("_gridElementSettingsDataList"); it != json.end()) {
            settings._gridElementSettingsDataList = it->get<std::vector<GridElementSettingsData>>();
        }
    }

private:
    const GridElementSettingsData* Find(game::GridElementId gridElementId) const;

    float _fadeNonMergeElementsOnElementDragValue = 0.7f;
    std::string _itemGridElementTemplate = "ItemGridElement";
    std::string _generatorGridElementTemplate = "GeneratorGridElement";
    std::vector<GridElementSettingsData> _gridElementSettingsDataList;
};

}  // namespace game
