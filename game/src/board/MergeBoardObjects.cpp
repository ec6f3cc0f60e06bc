/*
 * Builds a merge board in a scene by placing the camera, creating the grid with its effects, and
 * adding the input handler that drags elements on it. The grid is made first because the effects
 * and the handler both receive its address. Its settings come from the service locator and may be
 * absent, in which case the objects are still created.
 */
#include "game/board/MergeBoardObjects.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/board/CenterCameraOnMergeGrid.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridInputHandler.h"
#include "game/board/MergeGridService.h"
#include "game/settings/GridSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/vfx/BoardEffects.h"

namespace game {

void CreateMergeBoard(engine::Scene& scene, engine::SceneObject& cameraObject, BoardDragThreshold dragThreshold) {
    const auto* settings = ServiceLocator::Get<LocalGameSettingsService>();
    engine::Camera* camera = cameraObject.GetComponent<engine::Camera>();
    if (camera != nullptr) {
        camera->SetOrthographicSize(BOARD_CAMERA_ORTHOGRAPHIC_SIZE);
        float cellSize = 1.0f;
        if (settings != nullptr && settings->GridSettings() != nullptr) {
            cellSize = settings->GridSettings()->CellSize();
        }
        // Row 0 sits just above the bottom of the screen.
        engine::Vec3 position = cameraObject.GetTransform().Position();
        // Row 0 is centred on y = 0, so its lower edge is at minus half a cell. The visible bottom
        // is this y minus the orthographic size, which leaves exactly BOARD_BOTTOM_MARGIN below
        // that edge.
        position.y = BOARD_CAMERA_ORTHOGRAPHIC_SIZE - cellSize * 0.5f - BOARD_BOTTOM_MARGIN;
        cameraObject.GetTransform().SetPosition(position);
    }
    cameraObject.AddComponent<CenterCameraOnMergeGrid>(camera);

    engine::SceneObject& board = scene.CreateObject("MergeGrid");
    engine::SceneObject& cells = board.CreateChild("GridCells");
    engine::SceneObject& elements = board.CreateChild("GridElements");
    engine::SceneObject& effects = board.CreateChild("Effects");
    MergeGrid::References references{&cells.GetTransform(), &elements.GetTransform()};
    references.mergeGridService = ServiceLocator::Get<MergeGridService>();
    // Without the settings service the two pointers stay null, and MergeGrid::Start then logs an
    // error and lays out no board.
    if (settings != nullptr) {
        references.gridSettings = settings->GridSettings();
        references.gridElementsSettings = settings->GridElementsSettings();
    }
    auto& grid = board.AddComponent<MergeGrid>(std::move(references));
    board.AddComponent<BoardEffects>(&grid, &effects.GetTransform());

    engine::SceneObject& input = scene.CreateObject("MergeGridInputHandler");
    auto& handler = input.AddComponent<MergeGridInputHandler>(&grid, dragThreshold.pixels);
    handler.SetDragThresholdDips(dragThreshold.dips);
}

}  // namespace game
