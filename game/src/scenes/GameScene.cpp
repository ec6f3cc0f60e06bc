#include "game/scenes/GameScene.h"

#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/board/FitBoardIntoArea.h"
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
        CreateMergeBoard(scene, cameraObject, {.dips = BOARD_DRAG_THRESHOLD_DIPS});
        engine::SceneObject* board = scene.FindObject("MergeGrid");
        CreateGameScreen(scene, &camera, board != nullptr ? board->GetComponent<MergeGrid>() : nullptr);
        ApplyGameScreenLook(scene);
        // The board takes the room the interface leaves it, on any screen.
        if (engine::SceneObject* area = scene.FindObject("BoardArea")) {
            cameraObject.AddComponent<FitBoardIntoArea>(&camera, area->GetComponent<engine::ui::RectTransform>());
        }
    });
}

}  // namespace game
