#include "game/scenes/GameScene.h"

#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TiledSpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/board/FitBoardIntoArea.h"
#include "game/board/IdleHint.h"
#include "game/board/MergeBoardObjects.h"
#include "game/board/MergeGrid.h"
#include "game/scenes/GameScreen.h"
#include "game/style/GameScreenLook.h"
#include "game/ui/bar/DaysBarDisplay.h"
#include "game/vfx/ScrollingBackground.h"
#include "game/vfx/SeasonalBackground.h"

namespace game {
namespace {

constexpr int BACKGROUND_SORTING_ORDER = -100;

// A faint pattern of the season drifting behind the board; it follows the camera.
void CreateSeasonalBackground(engine::Scene& scene, engine::SceneObject& cameraObject) {
    DaysBarDisplay* daysBar = nullptr;
    for (engine::SceneObject* root : scene.RootObjects()) {
        if ((daysBar = root->GetComponentInChildren<DaysBarDisplay>(true)) != nullptr) break;
    }
    engine::SceneObject& background = cameraObject.CreateChild("SeasonalBackground");
    // The camera stands in front of the board; the pattern lies in the board's plane.
    background.GetTransform().SetLocalPosition({0.0f, 0.0f, -cameraObject.GetTransform().LocalPosition().z});
    auto& tiles = background.AddComponent<engine::TiledSpriteRenderer>(engine::Sprite{}, engine::Vec2{1.0f, 1.0f},
                                                                       engine::Vec2{1.7f, 1.5f});
    tiles.SetPictureScale(0.32f);
    tiles.SetColor({1.0f, 1.0f, 1.0f, 0.16f});
    tiles.SetSortingOrder(BACKGROUND_SORTING_ORDER);
    // Slow enough to read as a breeze, not as motion to follow.
    background.AddComponent<ScrollingBackground>(&tiles, 0.06f);
    SeasonalBackground::References refs;
    refs.renderer = &tiles;
    refs.camera = cameraObject.GetComponent<engine::Camera>();
    refs.daysBar = daysBar;
    refs.seasonPatterns = {engine::Sprite::Emoji("🌼"), engine::Sprite::Emoji("🍂"), engine::Sprite::Emoji("❄️"),
                           engine::Sprite::Emoji("🌸")};
    background.AddComponent<SeasonalBackground>(std::move(refs));
}

}  // namespace

void RegisterGameScene() {
    engine::SceneManager::Instance().RegisterScene(std::string(GAME_SCENE_NAME), [](engine::Scene& scene) {
        auto& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetBackgroundColor(engine::Color::FromRgb(0xFFF6E9));
        CreateMergeBoard(scene, cameraObject, {.dips = BOARD_DRAG_THRESHOLD_DIPS});
        engine::SceneObject* board = scene.FindObject("MergeGrid");
        CreateGameScreen(scene, &camera, board != nullptr ? board->GetComponent<MergeGrid>() : nullptr);
        CreateSeasonalBackground(scene, cameraObject);
        ApplyGameScreenLook(scene);
        // A player who stops for a while is shown a next step.
        if (board != nullptr) board->AddComponent<IdleHint>(board->GetComponent<MergeGrid>());
        // The board takes the room the interface leaves it, on any screen.
        if (engine::SceneObject* area = scene.FindObject("BoardArea")) {
            cameraObject.AddComponent<FitBoardIntoArea>(&camera, area->GetComponent<engine::ui::RectTransform>());
        }
    });
}

}  // namespace game
