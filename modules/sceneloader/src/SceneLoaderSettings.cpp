/*
 * Keeps the scene records as a list, the part that is read from JSON, and next to it an index from
 * scene name to list position that is rebuilt from the list after each change made here. Lookups
 * go through the index only, so a list that changes without a rebuild gives wrong answers.
 */
#include "qmodules/sceneloader/SceneLoaderSettings.h"

#include "engine/assets/SettingsAsset.h"
#include "engine/log/Log.h"

namespace qmodules::sceneloader {

SceneLoaderSettings::SceneLoaderSettings(std::vector<SceneLoadInfo> scenesLoadInfo)
    : m_scenesLoadInfo(std::move(scenesLoadInfo)) {
    UpdateSceneInfoDictionaries();
}

engine::LoadResult<SceneLoaderSettings> SceneLoaderSettings::Load(std::string_view resourcePath) {
    auto loaded = engine::LoadSettingsAsset<SceneLoaderSettings>(resourcePath);
    if (!loaded) return loaded;
    SceneLoaderSettings settings = std::move(loaded).Value();
    // from_json fills the list alone, so without this call lookups in freshly loaded settings
    // would find nothing.
    settings.UpdateSceneInfoDictionaries();
    return engine::LoadResult<SceneLoaderSettings>::Ok(std::move(settings));
}

void SceneLoaderSettings::UpdateSceneInfoDictionaries() {
    m_scenesLoadInfoDict.clear();
    for (std::size_t i = 0; i < m_scenesLoadInfo.size(); ++i) {
        const std::string& name = m_scenesLoadInfo[i].sceneName;
        // emplace leaves an existing key alone, so a repeated name keeps its first position.
        if (!m_scenesLoadInfoDict.emplace(name, i).second) {
            engine::log::Warn("scene loader settings: scene '{}' has more than one record; the first is used", name);
        }
    }
}

const SceneLoadInfo* SceneLoaderSettings::GetSceneLoadInfo(std::string_view sceneName) const {
    auto found = m_scenesLoadInfoDict.find(std::string(sceneName));
    // The pointer leads into the vector; AddSceneInfo may reallocate it and leave the pointer
    // dangling.
    return found != m_scenesLoadInfoDict.end() ? &m_scenesLoadInfo[found->second] : nullptr;
}

void SceneLoaderSettings::AddSceneInfo(SceneLoadInfo info) {
    m_scenesLoadInfo.push_back(std::move(info));
    UpdateSceneInfoDictionaries();
}

void from_json(const nlohmann::json& json, SceneLoaderSettings& settings) {
    if (auto found = json.find("m_scenesLoadInfo"); found != json.end()) {
        settings.m_scenesLoadInfo = found->get<std::vector<SceneLoadInfo>>();
    }
}

}  // namespace qmodules::sceneloader
