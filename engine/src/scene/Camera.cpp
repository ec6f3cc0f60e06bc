/*
 * Keeps the current context's enabled cameras in a list and converts points between screen pixels
 * and world space for an orthographic view. The two conversions share ScreenSize and ViewSize and
 * use only the camera's position, not its rotation.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <vector>

#include "app/ContextState.h"
#include "engine/app/Context.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::vector<Camera*>& EnabledCameras() { return Context::Current().State().enabledCameras; }

}  // namespace

// With several main cameras enabled, the one enabled first wins; null when there is none.
Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->IsMain()) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Vec2Int Camera::ScreenSize() const { return m_screenSize ? *m_screenSize : Platform::ScreenSize(); }

Vec2 Camera::ViewSize() const {
    const Vec2Int screen = ScreenSize();
    // m_orthographicSize is half the view height: size 5 on a 1920 by 1080 screen gives a view 10
    // high and about 17.78 wide.
    const float height = m_orthographicSize * 2.0f;
    if (screen.y <= 0) return {0.0f, height};
    return {height * static_cast<float>(screen.x) / static_cast<float>(screen.y), height};
}

Vec3 Camera::ScreenToWorld(Vec3 screenPoint) const {
    const Vec3 eye = GetTransform().Position();
    const Vec2Int screen = ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return eye;
    const Vec2 view = ViewSize();
    const float u = screenPoint.x / static_cast<float>(screen.x) - 0.5f;
    // Screen y grows downwards and world y upwards, so the top edge maps to v = 0.5.
    const float v = 0.5f - screenPoint.y / static_cast<float>(screen.y);
    return {eye.x + u * view.x, eye.y + v * view.y, eye.z + screenPoint.z};
}

Vec3 Camera::WorldToScreen(Vec3 worldPoint) const {
    const Vec3 eye = GetTransform().Position();
    const Vec2Int screen = ScreenSize();
    const Vec2 view = ViewSize();
    if (screen.x <= 0 || screen.y <= 0 || view.x <= 0.0f || view.y <= 0.0f) return {0.0f, 0.0f, worldPoint.z - eye.z};
    const float u = (worldPoint.x - eye.x) / view.x;
    const float v = (worldPoint.y - eye.y) / view.y;
    return {(u + 0.5f) * static_cast<float>(screen.x), (0.5f - v) * static_cast<float>(screen.y), worldPoint.z - eye.z};
}

}  // namespace engine
