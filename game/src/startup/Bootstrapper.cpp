/*
 * Brings up the game's global object and reports whether its services started. Initialize builds
 * the object from its template, then asks it for readiness; on failure the reason is kept for
 * LastError.
 */
#include "game/startup/Bootstrapper.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "game/startup/GlobalObjects.h"

namespace game {
namespace {
std::string& ErrorText() {
    static std::string error;
    return error;
}
}  // namespace

const std::string& Bootstrapper::LastError() { return ErrorText(); }

bool Bootstrapper::Initialize() {
    // Cleared first, so a retry does not show the reason of an earlier attempt.
    ErrorText().clear();
    GlobalObjects* globalObjects = InstantiateGlobalObjects();
    if (globalObjects == nullptr) {
        // The general text is used only if InstantiateGlobalObjects left no more exact reason,
        // such as a template that was not found.
        if (ErrorText().empty())
            ErrorText() = "Cannot start: the start-up template \"GlobalObjects\" could not be built";
        return false;
    }
    if (!globalObjects->ServicesReady()) {
        ErrorText() = globalObjects->StartupError();
        return false;
    }
    return true;
}

GlobalObjects* Bootstrapper::InstantiateGlobalObjects() {
    auto id = engine::TemplateRegistry::Instance().Find("GlobalObjects");
    if (!id) {
        ErrorText() = "Cannot start: no template \"GlobalObjects\" among the packaged resources";
        return nullptr;
    }
    engine::tween::TweenManager::Instance().SetCapacity(TWEEN_CAPACITY);
    engine::SceneObject* root = engine::Instantiate(*id);
    return root != nullptr ? root->GetComponent<GlobalObjects>() : nullptr;
}

}  // namespace game
