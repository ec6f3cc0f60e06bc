// What the browser page can ask of the running game (web build only): its state as the scripts'
// dump prints it, and where a board cell lies on the screen, for tests and bug reports.

#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "devtools/script/GameStateDump.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GridCell.h"
#include "game/board/MergeGrid.h"

namespace {
// The text handed to the page stays valid until the next call.
std::string s_answer;
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* daymerge_state_dump() {
    s_answer = game::DumpGameState(game::FindActiveMergeGrid()).dump();
    return s_answer.c_str();
}

// The centre of board cell (x, y) in the drawing area's pixels as {"x", "y"}, or an empty text.
EMSCRIPTEN_KEEPALIVE const char* daymerge_cell_on_screen(int x, int y) {
    s_answer.clear();
    const game::MergeGrid* grid = game::FindActiveMergeGrid();
    const engine::Camera* camera = engine::Camera::Main();
    const game::GridCell* cell = grid != nullptr ? grid->CellAt(x, y) : nullptr;
    if (cell == nullptr || camera == nullptr) return s_answer.c_str();
    const engine::Vec2 point = camera->WorldToScreen(cell->GetWorldPosition()).XY();
    s_answer = nlohmann::json{{"x", point.x}, {"y", point.y}}.dump();
    return s_answer.c_str();
}

// The centre of the shown interface object named `name` (a button, a popup's panel), in the active
// or the persistent scene, as {"x", "y"}
// in the drawing area's pixels, or an empty text when there is none or it is hidden.
EMSCRIPTEN_KEEPALIVE const char* daymerge_object_on_screen(const char* name) {
    s_answer.clear();
    engine::Scene* scene = engine::SceneManager::Instance().ActiveScene();
    engine::SceneObject* object = scene != nullptr && name != nullptr ? scene->FindObject(name) : nullptr;
    // Popups that outlive the scene (the consents) live in the persistent scene.
    if (object == nullptr && name != nullptr)
        object = engine::SceneManager::Instance().PersistentScene().FindObject(name);
    const auto* rect = object != nullptr ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr || !object->ActiveInHierarchy()) return s_answer.c_str();
    const engine::Vec2 point = rect->ScreenRect().Center();
    s_answer = nlohmann::json{{"x", point.x}, {"y", point.y}}.dump();
    return s_answer.c_str();
}

// The device identifier, made and stored on first use (bug reports quote it).
EMSCRIPTEN_KEEPALIVE const char* daymerge_device_identifier() {
    s_answer = engine::Platform::DeviceIdentifier();
    return s_answer.c_str();
}

// A text of the stored settings, or an empty text when the key holds none.
EMSCRIPTEN_KEEPALIVE const char* daymerge_stored_text(const char* key) {
    s_answer = key != nullptr ? engine::StoredSettings::Default().GetString(key, "") : std::string();
    return s_answer.c_str();
}
}
