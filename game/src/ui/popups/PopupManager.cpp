/*
 * Collects the popups below its object and shows or hides them in answer to PopupRequest messages
 * on the event bus. Awake builds the table by type, OnEnable subscribes, and Start asks for the
 * tutorial by the same route, so the table and the subscription must be ready by then. Other code
 * can ask which popups are shown.
 */
#include "game/ui/popups/PopupManager.h"

#include "engine/scene/SceneObject.h"
#include "game/consent/UserConsentService.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/PopupShownEvent.h"
#include "game/ui/popups/BasePopup.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

void PopupManager::Awake() {
    // The true argument includes inactive children, so popups saved as hidden are found too.
    for (BasePopup* popup : Object().GetComponentsInChildren<BasePopup>(true)) {
        // The table holds one popup per type; a second one of the same type would replace the
        // first.
        m_popups[popup->PopupType()] = popup;
        popup->SetActive(false);
    }
}

void PopupManager::OnEnable() {
    _popupRequested = EventBus::singleton().Subscribe(MakeCallback<&PopupManager::OnPopupRequest>(this));
}

void PopupManager::OnDisable() { _popupRequested.Reset(); }

void PopupManager::Start() {
    // The tutorial comes after the legal terms: a first start asks for them before anything else.
    auto* consent = ServiceLocator::Get<UserConsentService>();
    if (consent != nullptr && consent->IsLegalTermsPending()) {
        _legalTermsSettled = consent->LegalTermsSettled().Subscribe(
            [] { EventBus::singleton().Send(PopupRequest(PopupType::Tutorial, true)); });
        return;
    }
    EventBus::singleton().Send(PopupRequest(PopupType::Tutorial, true));
}

void PopupManager::OnPopupRequest(const PopupRequest& e) {
    BasePopup* popup = Find(e.PopupType());
    if (popup == nullptr) return;
    // Has to come before the activation, because a popup such as EndPopup reads its metadata in
    // OnShow.
    popup->SetMetadata(e.Metadata());
    const bool wasShown = popup->IsShown();
    popup->SetActive(e.Activate());
    // The event is sent for a real change only: a second request to show an open popup updates its
    // metadata and sends nothing.
    if (popup->IsShown() != wasShown) EventBus::singleton().Send(PopupShownEvent(e.PopupType(), !wasShown));
}

BasePopup* PopupManager::Find(game::PopupType type) const {
    auto it = m_popups.find(type);
    // Gives null both for an unknown type and for a popup that no longer exists.
    return it != m_popups.end() ? it->second.Get() : nullptr;
}

bool PopupManager::IsShown(game::PopupType type) const {
    const BasePopup* popup = Find(type);
    return popup != nullptr && popup->IsShown();
}

std::vector<game::PopupType> PopupManager::ShownPopups() const {
    std::vector<game::PopupType> shown;
    for (const auto& [type, popup] : m_popups) {
        if (popup && popup->IsShown()) shown.push_back(type);
    }
    return shown;
}

}  // namespace game
