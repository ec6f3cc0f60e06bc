/*
 * Gathers the board, the known buttons and the shown popups into one set of pointers. Find takes
 * the board and the consent button first, then adds what the active scene holds; a button that is
 * not found is null. The objects belong to their scenes, so a set should be taken anew after a
 * scene change.
 */
#include "devtools/autoplay/GameScreenControls.h"

#include <algorithm>
#include <string_view>

#include "devtools/script/GameStateDump.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/consent/ConsentPopups.h"
#include "game/consent/UserConsentService.h"
#include "game/scenes/GameScreen.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

engine::ui::Button* FindButton(const engine::Scene& scene, std::string_view name) {
    engine::SceneObject* object = scene.FindObject(name);
    return object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

bool GameScreenControls::IsShown(PopupType type) const {
    return std::find(shownPopups.begin(), shownPopups.end(), type) != shownPopups.end();
}

// Accepts null, so the result of a failed lookup can be passed straight in.
bool GameScreenControls::IsLit(const engine::ui::Button* button) {
    return button != nullptr && button->Interactable() && button->IsActiveAndEnabled();
}

GameScreenControls GameScreenControls::Find() {
    GameScreenControls controls;
    controls.board = FindActiveMergeGrid();
    if (auto* consent = ServiceLocator::Get<UserConsentService>()) {
        if (auto shown = consent->ShownPopup()) {
            // Any shown popup other than LegalTerms is answered with the cancel button of the
            // personalized ads popup.
            const std::string_view button = *shown == "LegalTerms" ? consent_objects::LEGAL_TERMS_ACCEPT_BUTTON
                                                                   : consent_objects::PERSONALIZED_ADS_CANCEL_BUTTON;
            controls.consentButton = FindButton(engine::SceneManager::Instance().PersistentScene(), button);
        }
    }
    const engine::Scene* scene = engine::SceneManager::Instance().ActiveScene();
    // Without an active scene, the board result and consent button found so far are still
    // returned.
    if (scene == nullptr) return controls;
    controls.goButtons = {FindButton(*scene, screen_objects::GO_BUTTON_A),
                          FindButton(*scene, screen_objects::GO_BUTTON_B)};
    controls.refillButton = FindButton(*scene, screen_objects::REFILL_ENERGY_BUTTON);
    controls.tutorialButton = FindButton(*scene, screen_objects::TUTORIAL_CLOSE_BUTTON);
    for (engine::SceneObject* root : scene->RootObjects()) {
        if (auto* popups = root->GetComponentInChildren<PopupManager>(true)) {
            // Tells a manager with no open popups from a scene without a manager, as shownPopups
            // is empty in both cases.
            controls.hasPopupManager = true;
            controls.shownPopups = popups->ShownPopups();
            break;
        }
    }
    return controls;
}

}  // namespace game
