#include "game/startup/LevelLoadingService.h"

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "qmodules/pool/ObjectPool.h"

namespace game {

bool LevelLoadingService::LoadLevel(std::string_view levelName) {
    auto& scenes = engine::SceneManager::Instance();
    if (!scenes.IsRegistered(levelName)) return scenes.LoadScene(levelName);  // logs the unknown name
    engine::tween::TweenManager::Instance().KillAll(false);
    // Handed-out pooled objects live under the scene about to go; back in the pool they survive it.
    qmodules::objectmanager::ObjectPool::RecycleAll();
    return scenes.LoadScene(levelName, engine::LoadSceneMode::Single);
}

bool LevelLoadingService::ReloadLevel() {
    const std::string name = engine::SceneManager::Instance().ActiveScene()->Name();
    return LoadLevel(name);
}

}  // namespace game
