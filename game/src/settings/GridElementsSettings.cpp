/*
 * Finds what is needed to show a grid element by its id: the scene template, the sprite and the
 * display name. The lookups share Find, which takes the first entry with the id. An unknown id
 * gives an empty result, not an error.
 */
#include "game/settings/GridElementsSettings.h"

#include "engine/scene/TemplateRegistry.h"

namespace game {

const GridElementSettingsData* GridElementsSettings::Find(game::GridElementId gridElementId) const {
    for (const GridElementSettingsData& data : _gridElementSettingsDataList) {
        if (data.GridElementId() == gridElementId) return &data;
    }
    return nullptr;
}

engine::TemplateId GridElementsSettings::GetGridElementTemplate(game::GridElementId gridElementId,
                                                                game::GridElementType gridElementType,
                                                                engine::Sprite& elementSprite) const {
    // Cleared first, so that the early returns below do not leave the caller with a sprite from an
    // earlier call.
    elementSprite = {};
    const GridElementSettingsData* data = Find(gridElementId);
    if (data == nullptr) return {};
    const std::string& name =
        gridElementType == GridElementType::Item ? _itemGridElementTemplate : _generatorGridElementTemplate;
    auto id = engine::TemplateRegistry::Instance().Find(name);
    if (!id) return {};
    // Set only once the template is found, so the sprite is not filled in without a template id to
    // go with it.
    elementSprite = data->GridElementSprite();
    return *id;
}

engine::Sprite GridElementsSettings::GetGridElementSprite(game::GridElementId gridElementId) const {
    const GridElementSettingsData* data = Find(gridElementId);
    return data != nullptr ? data->GridElementSprite() : engine::Sprite{};
}

std::string GridElementsSettings::GetGridElementDisplayName(game::GridElementId gridElementId) const {
    const GridElementSettingsData* data = Find(gridElementId);
    return data != nullptr ? data->GridElementDisplayName() : std::string();
}

}  // namespace game
