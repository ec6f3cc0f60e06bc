#include "game/style/SafeAreaFit.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScreen.h"
#include "qmodules/safearea/Utils.h"

namespace game {

qmodules::safearea::SafeAreaContainer* WrapInSafeArea(engine::SceneObject& object, bool left, bool right, bool bottom,
                                                      bool top) {
    using qmodules::safearea::Side;
    engine::SceneObject* parent = object.Parent();
    if (parent == nullptr || object.GetComponent<engine::ui::RectTransform>() == nullptr) return nullptr;

    auto& rect = engine::ui::RectTransform::Create(
        qmodules::safearea::Utils::GenerateName("SafeArea", left, right, bottom, top), *parent);
    rect.StretchToParent();
    auto& container = rect.Object().AddComponent<qmodules::safearea::SafeAreaContainer>();
    container.SetSide(Side::Left, left);
    container.SetSide(Side::Right, right);
    container.SetSide(Side::Bottom, bottom);
    container.SetSide(Side::Top, top);
    // Local values kept: the object sits in the container as it sat in the parent.
    object.SetParent(&rect.Object(), false);
    return &container;
}

bool FitGameScreenToSafeArea(engine::Scene& scene) {
    engine::SceneObject* topBar = scene.FindObject(screen_objects::TOP_BAR);
    engine::SceneObject* bottomButtons = scene.FindObject(screen_objects::BOTTOM_BUTTONS);
    if (topBar == nullptr || bottomButtons == nullptr) {
        engine::log::Warn("safe area: the screen has no '{}' and '{}' to keep clear of the notch and the gesture bar",
                          screen_objects::TOP_BAR, screen_objects::BOTTOM_BUTTONS);
        return false;
    }
    engine::SceneObject* column = topBar->Parent();
    if (column == nullptr || column != bottomButtons->Parent()) {
        engine::log::Warn("safe area: '{}' and '{}' are not in one column; the screen is left as it is",
                          screen_objects::TOP_BAR, screen_objects::BOTTOM_BUTTONS);
        return false;
    }
    // Top and bottom only: the column is a portrait strip in the middle of a turned phone, far
    // from the notch at the side, and shifting it sideways would part it from the board below.
    return WrapInSafeArea(*column, false, false, true, true) != nullptr;
}

}  // namespace game
