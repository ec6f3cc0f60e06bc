#pragma once
// How one scene is loaded: the scenes around it, whether it becomes active, stays, and its group.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qmodules::sceneloader {

/// The description of one scene in the scene loader's settings.
struct SceneLoadInfo {
    /// The scene's name as the engine knows it.
    std::string sceneName;
    /// The group that `SceneLoader::UnloadGroup` unloads together.
    std::string groupId;
    /// Becomes the engine's active scene once it has loaded.
    bool setActiveAfterLoading = true;
    /// Stays loaded through `UnloadAll`; only an unload of the scene or its group removes it.
    bool isPersistent = false;
    /// Loaded before this scene, in order (with their own requirements).
    std::vector<std::string> loadBeforeCurrent;
    /// Loaded after this scene, in order; unloaded with it.
    std::vector<std::string> loadAfterCurrent;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SceneLoadInfo, sceneName, groupId, setActiveAfterLoading, isPersistent,
                                                loadBeforeCurrent, loadAfterCurrent)

}  // namespace qmodules::sceneloader
