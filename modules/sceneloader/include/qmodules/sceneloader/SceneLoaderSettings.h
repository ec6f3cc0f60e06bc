#pragma once
// The scene loader's settings asset: a record per scene, found by the scene's name.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/LoadResult.h"
#include "qmodules/sceneloader/SceneLoadInfo.h"

namespace qmodules::sceneloader {

/// The records of the scenes the loader knows. Read from the JSON resource
/// `SettingsResourcePath`:
///
///     {"m_scenesLoadInfo": [
///         {"sceneName": "Town", "groupId": "World", "loadBeforeCurrent": ["Hud"], "loadAfterCurrent": ["Shops"]},
///         {"sceneName": "Hud", "isPersistent": true, "setActiveAfterLoading": false}]}
///
/// Fields left out keep the defaults of `SceneLoadInfo`.
class SceneLoaderSettings {
public:
    static constexpr std::string_view SettingsFolderName = "SceneLoader";
    static constexpr std::string_view SettingsResourcePath = "SceneLoader/Settings";
    /// Where an editor would keep the asset; the build packages `resources/SceneLoader/Settings.json`.
    static constexpr std::string_view SettingsFullPath = "Assets/Resources/SceneLoader/Settings";

    SceneLoaderSettings() = default;
    explicit SceneLoaderSettings(std::vector<SceneLoadInfo> scenesLoadInfo);

    /// The asset at `SettingsResourcePath` (or `resourcePath`), its map already built, or why it
    /// could not be read.
    static engine::LoadResult<SceneLoaderSettings> Load(std::string_view resourcePath = SettingsResourcePath);

    /// Rebuilds the map from the list. Scene names must be unique: a repeated name is logged and
    /// its first record is the one used.
    void UpdateSceneInfoDictionaries();
    /// The record of a scene, or nullptr; valid until the list changes.
    const SceneLoadInfo* GetSceneLoadInfo(std::string_view sceneName) const;
    const std::vector<SceneLoadInfo>& scenesLoadInfo() const { return m_scenesLoadInfo; }
    /// Appends a record and rebuilds the map.
    void AddSceneInfo(SceneLoadInfo info);

private:
    friend void from_json(const nlohmann::json& json, SceneLoaderSettings& settings);

    std::vector<SceneLoadInfo> m_scenesLoadInfo;
    /// Scene name to its index in the list.
    std::unordered_map<std::string, std::size_t> m_scenesLoadInfoDict;
};

void from_json(const nlohmann::json& json, SceneLoaderSettings& settings);

}  // namespace qmodules::sceneloader
