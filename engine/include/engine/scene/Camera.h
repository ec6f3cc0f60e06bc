#pragma once
// The 2-D orthographic camera: which part of the world the screen shows.

#include <optional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

/// An orthographic camera looking along +z at the world from its object's position; the screen
/// shows OrthographicSize() world units above and below that position, and as much to the sides
/// as the screen's aspect ratio gives. Screen points are pixels with (0, 0) at the top left and y
/// down; world y is up.
class Camera final : public Component {
public:
    /// The main camera: the first enabled camera marked main, in the order they were enabled.
    static Camera* Main();

    /// Half the height of the view in world units (5 by default).
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }

    /// The screen the view fills: the set size, else the platform's screen size.
    Vec2Int ScreenSize() const;
    void SetScreenSize(std::optional<Vec2Int> size) { m_screenSize = size; }

    bool IsMain() const { return m_isMain; }
    void SetMain(bool isMain) { m_isMain = isMain; }

    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color color) { m_background = color; }

    /// A screen point (z: distance in front of the camera) in the world. On a screen without
    /// area the camera's own position is answered.
    Vec3 ScreenToWorld(Vec3 screenPoint) const;
    /// A world point on the screen; z is its distance in front of the camera.
    Vec3 WorldToScreen(Vec3 worldPoint) const;
    /// The world width and height the view shows.
    Vec2 ViewSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_orthographicSize = 5.0f;
    std::optional<Vec2Int> m_screenSize;
    bool m_isMain = true;
    Color m_background = Color::Black();
};

}  // namespace engine
