/*
 * Fills the configuration from one parsed JSON document and finds single records in it by tab name
 * and id. ReadJson runs the base class's reading first, then reads ten tabs into their own
 * containers and finally resets the ten id maps that belong to them. InternalGetRecord turns a tab
 * name into a call of the matching typed getter. A new tab therefore needs three entries here: a
 * read, a reset and a lookup.
 */
#include "game/config/ConfigData.h"

#include "qmodules/config/ConfigTab.h"

namespace game {

void ConfigData::ReadJson(const nlohmann::json& root, qmodules::config::ConfigReadContext& context) {
    AConfigData::ReadJson(root, context);
    using qmodules::config::ReadConfigTab;
    // The JSON keys start with a lower-case letter, while InternalGetRecord expects the same names
    // with a capital: "settings" here is "Settings" there.
    ReadConfigTab(root, "settings", settings, context);
    ReadConfigTab(root, "gridElementSettings", gridElementSettings, context);
    ReadConfigTab(root, "recipeSettings", recipeSettings, context);
    ReadConfigTab(root, "levelSettings", levelSettings, context);
    ReadConfigTab(root, "generatorSettings", generatorSettings, context);
    ReadConfigTab(root, "gameActionSettings", gameActionSettings, context);
    ReadConfigTab(root, "generatorResultPools", generatorResultPools, context);
    ReadConfigTab(root, "needsSettings", needsSettings, context);
    ReadConfigTab(root, "eventsSettings", eventsSettings, context);
    ReadConfigTab(root, "endGameSettings", endGameSettings, context);
    // Resetting comes after the last read, so a map filled from earlier records does not survive a
    // reload.
    for (IdMap* map : {&settingsMap, &gridElementSettingsMap, &recipeSettingsMap, &levelSettingsMap,
                       &generatorSettingsMap, &gameActionSettingsMap, &generatorResultPoolsMap, &needsSettingsMap,
                       &eventsSettingsMap, &endGameSettingsMap}) {
        map->reset();
    }
}

const qmodules::config::ABaseConfigClass* ConfigData::InternalGetRecord(std::string_view tab,
                                                                        std::string_view itemId) const {
    // The comparison is exact and case-sensitive; a tab name that matches none of these,
    // "settings" for example, ends in nullptr.
    if (tab == "Settings") return GetSettings(itemId);
    if (tab == "GridElementSettings") return GetGridElementSettings(itemId);
    if (tab == "RecipeSettings") return GetRecipeSettings(itemId);
    if (tab == "LevelSettings") return GetLevelSettings(itemId);
    if (tab == "GeneratorSettings") return GetGeneratorSettings(itemId);
    if (tab == "GameActionSettings") return GetGameActionSettings(itemId);
    if (tab == "GeneratorResultPools") return GetGeneratorResultPools(itemId);
    if (tab == "NeedsSettings") return GetNeedsSettings(itemId);
    if (tab == "EventsSettings") return GetEventsSettings(itemId);
    if (tab == "EndGameSettings") return GetEndGameSettings(itemId);
    return nullptr;
}

}  // namespace game
