/*
 * Holds game time at a scale of 0 while a popup is shown, with the popup itself as the key for
 * withdrawing its override.
 */
#include "game/ui/popups/BasePopup.h"

#include "engine/scene/SceneObject.h"
#include "game/startup/TimeScaleService.h"

namespace game {

void BasePopup::SetActive(bool isActive) { Object().SetActive(isActive); }

void BasePopup::OnShow() {
    if (_timeScaleService != nullptr) _timeScaleService->AddTimeScaleOverride(this, 0.0f);
}

void BasePopup::OnHide() {
    if (_timeScaleService != nullptr) _timeScaleService->RemoveTimeScaleOverride(this);
}

}  // namespace game
