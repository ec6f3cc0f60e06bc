#include "game/scenes/GameScene.h"

#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/board/MergeBoardObjects.h"
#include "game/board/MergeGrid.h"
#include "game/scenes/GameScreen.h"
#include "game/style/GameScreenLook.h"

namespace game {

void RegisterGameScene() {
    engine::SceneManager::Instance().RegisterScene(std::string(GAME_SCENE_NAME), [](engine::Scene& scene) {
        auto& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetBackgroundColor(engine::Color::FromRgb(0xFFF6E9));
        CreateMergeBoard(scene, cameraObject);
        engine::SceneObject* board = scene.FindObject("MergeGrid");
        CreateGameScreen(scene, &camera, board != nullptr ? board->GetComponent<MergeGrid>() : nullptr);
        ApplyGameScreenLook(scene);
    });
}

}  // namespace game
