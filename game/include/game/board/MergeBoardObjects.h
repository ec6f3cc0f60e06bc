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

/// The game scene's drag threshold in density-independent pixels: a finger's tap wobbles by a
/// few of them, a deliberate drag moves much further.
inline constexpr float BOARD_DRAG_THRESHOLD_DIPS = 9.0f;

/// How the scene authors the board's drag threshold: in screen pixels, or (when `dips` is above
/// 0) in density-independent pixels scaled to the screen.
struct BoardDragThreshold {
    float pixels = 1.0f;
    float dips = 0.0f;
};

/// Adds the board (a `MergeGrid` with its cell and element parents), its input handler with the
/// scene's drag threshold, and the board framing with `CenterCameraOnMergeGrid` on the camera
/// object.
void CreateMergeBoard(engine::Scene& scene, engine::SceneObject& cameraObject, BoardDragThreshold dragThreshold = {});

}  // namespace game
