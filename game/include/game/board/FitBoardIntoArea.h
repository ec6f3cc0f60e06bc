#pragma once
// Frames the board inside the part of the screen the interface leaves free for it.

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// Component on the camera object of the game scene. After every frame's updates it sets the
/// camera's size and position so that the whole board (every cell, edge to edge) fits inside the
/// screen rectangle of `area`, centred in it, as large as fits. The area is laid out by the
/// interface inside the safe area, between the displays above and the buttons below, so no
/// control lies over a cell on any screen, tall or wide, and a rotation or a resized window
/// frames the board again.
class FitBoardIntoArea : public engine::Component {
public:
    FitBoardIntoArea(engine::Ref<engine::Camera> camera, engine::Ref<engine::ui::RectTransform> area)
        : _camera(std::move(camera)), _area(std::move(area)) {}

    /// Frames the board now; false when the area, the camera or the grid settings are missing.
    bool Fit();

protected:
    void Awake() override;
    void LateUpdate() override { Fit(); }

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::RectTransform> _area;
    float _cellSize = 1.0f;
    int _columns = 0;
    int _rows = 0;
};

}  // namespace game
