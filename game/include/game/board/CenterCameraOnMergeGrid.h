#pragma once
// Puts the camera above the middle column of the board.

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

/// Component on the camera object. When created it moves its object's x to the middle of the
/// board's columns; y and z stay as the scene placed them.
class CenterCameraOnMergeGrid : public engine::Component {
public:
    CenterCameraOnMergeGrid() = default;
    explicit CenterCameraOnMergeGrid(engine::Ref<engine::Camera> camera) : _camera(std::move(camera)) {}

    void CenterCamera();

protected:
    void Awake() override;

private:
    // Set in the scene; the centring moves the object, not the camera.
    engine::Ref<engine::Camera> _camera;
    float _cellSize = 1.0f;
    int _columns = 0;
    bool _hasSettings = false;
};

}  // namespace game
