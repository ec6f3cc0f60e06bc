#pragma once
// The game's configuration tree: one list of records per tab, with lookups by id.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "game/config/EndGameSettings.h"
#include "game/config/EventsSettings.h"
#include "game/config/GameActionSettings.h"
#include "game/config/GeneratorResultPools.h"
#include "game/config/GeneratorSettings.h"
#include "game/config/GridElementSettings.h"
#include "game/config/LevelSettings.h"
#include "game/config/NeedsSettings.h"
#include "game/config/RecipeSettings.h"
#include "game/config/Settings.h"
#include "qmodules/config/AConfigData.h"
#include "qmodules/config/StringMap.h"

namespace game {

/// The root of the configuration. The lists keep the order of the text, which matters where a
/// tab is walked as a sequence (events, needs). A ConfigData is not changed after reading,
/// except that the id maps are filled on first use.
class ConfigData : public qmodules::config::AConfigData {
public:
    std::vector<game::Settings> settings;
    std::vector<game::GridElementSettings> gridElementSettings;
    std::vector<game::RecipeSettings> recipeSettings;
    std::vector<game::LevelSettings> levelSettings;
    std::vector<game::GeneratorSettings> generatorSettings;
    std::vector<game::GameActionSettings> gameActionSettings;
    std::vector<game::GeneratorResultPools> generatorResultPools;
    std::vector<game::NeedsSettings> needsSettings;
    std::vector<game::EventsSettings> eventsSettings;
    std::vector<game::EndGameSettings> endGameSettings;

    /// The first record of each tab, or nullptr when the tab is empty.
    const game::Settings* Settings() const { return First(settings); }
    const game::GridElementSettings* GridElementSettings() const { return First(gridElementSettings); }
    const game::RecipeSettings* RecipeSettings() const { return First(recipeSettings); }
    const game::LevelSettings* LevelSettings() const { return First(levelSettings); }
    const game::GeneratorSettings* GeneratorSettings() const { return First(generatorSettings); }
    const game::GameActionSettings* GameActionSettings() const { return First(gameActionSettings); }
    const game::GeneratorResultPools* GeneratorResultPools() const { return First(generatorResultPools); }
    const game::NeedsSettings* NeedsSettings() const { return First(needsSettings); }
    const game::EventsSettings* EventsSettings() const { return First(eventsSettings); }
    const game::EndGameSettings* EndGameSettings() const { return First(endGameSettings); }

    /// The record of the tab with this id (the later one when two share it), or nullptr.
    const game::Settings* GetSettings(std::string_view id) const { return GetMap(settings, settingsMap, id); }
    const game::GridElementSettings* GetGridElementSettings(std::string_view id) const {
        return GetMap(gridElementSettings, gridElementSettingsMap, id);
    }
    const game::RecipeSettings* GetRecipeSettings(std::string_view id) const {
        return GetMap(recipeSettings, recipeSettingsMap, id);
    }
    const game::LevelSettings* GetLevelSettings(std::string_view id) const {
        return GetMap(levelSettings, levelSettingsMap, id);
    }
    const game::GeneratorSettings* GetGeneratorSettings(std::string_view id) const {
        return GetMap(generatorSettings, generatorSettingsMap, id);
    }
    const game::GameActionSettings* GetGameActionSettings(std::string_view id) const {
        return GetMap(gameActionSettings, gameActionSettingsMap, id);
    }
    const game::GeneratorResultPools* GetGeneratorResultPools(std::string_view id) const {
        return GetMap(generatorResultPools, generatorResultPoolsMap, id);
    }
    const game::NeedsSettings* GetNeedsSettings(std::string_view id) const {
        return GetMap(needsSettings, needsSettingsMap, id);
    }
    const game::EventsSettings* GetEventsSettings(std::string_view id) const {
        return GetMap(eventsSettings, eventsSettingsMap, id);
    }
    const game::EndGameSettings* GetEndGameSettings(std::string_view id) const {
        return GetMap(endGameSettings, endGameSettingsMap, id);
    }

    /// Reads "variant" and the ten tabs.
    void ReadJson(const nlohmann::json& root, qmodules::config::ConfigReadContext& context) override;

protected:
    /// Tabs are named by their record class ("Settings", "EventsSettings" …).
    const qmodules::config::ABaseConfigClass* InternalGetRecord(std::string_view tab,
                                                                std::string_view itemId) const override;

private:
    // Index of the record in its list, so the map never holds a pointer into a list.
    using IdMap = std::optional<qmodules::config::StringMap<std::size_t>>;

    template <typename R>
    static const R* First(const std::vector<R>& list) {
        return list.empty() ? nullptr : &list.front();
    }

    template <typename R>
    static const R* GetMap(const std::vector<R>& list, IdMap& map, std::string_view id) {
        if (!map) {
            map.emplace();
            for (std::size_t i = 0; i < list.size(); ++i) map->insert_or_assign(list[i].id, i);
        }
        auto it = map->find(id);
        if (it == map->end() || it->second >= list.size()) return nullptr;
        return &list[it->second];
    }

    mutable IdMap settingsMap;
    mutable IdMap gridElementSettingsMap;
    mutable IdMap recipeSettingsMap;
    mutable IdMap levelSettingsMap;
    mutable IdMap generatorSettingsMap;
    mutable IdMap gameActionSettingsMap;
    mutable IdMap generatorResultPoolsMap;
    mutable IdMap needsSettingsMap;
    mutable IdMap eventsSettingsMap;
    mutable IdMap endGameSettingsMap;
};

}  // namespace game
