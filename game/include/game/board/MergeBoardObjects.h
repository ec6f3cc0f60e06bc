#pragma once
// The board's objects in a scene: what an editor would have placed in the game scene.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

/// Half the view's height in world units: room for the seven columns of a portrait phone screen
/// with a margin on each side.
inline constexpr float BOARD_CAMERA_ORTHOGRAPHIC_SIZE = 8.0f;
/// World units between the board's lower edge and the bottom of the screen; the space above the
/// board is left to the life-event displays.
inline constexpr float BOARD_BOTTOM_MARGIN = 1.0f;

/// Adds the board (a `MergeGrid` with its cell and element parents), its input handler with the
/// scene's drag threshold in screen pixels, and the board framing with `CenterCameraOnMergeGrid`
/// on the camera object.
void CreateMergeBoard(engine::Scene& scene, engine::SceneObject& cameraObject, float dragThreshold = 1.0f);

}  // namespace game
