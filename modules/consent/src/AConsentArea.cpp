/*
 * Keeps one consent's answer in the stored settings and runs the popup that asks for it.
 * ShowPopupWithResult builds the canvas and popup, suspends until the popup closes, then passes a
 * given or refused answer to SetConsent, which updates the store and the cache together. m_shown
 * spans the whole showing, from before onOpen until just before onClose.
 */
#include "qmodules/consent/AConsentArea.h"

#include "engine/log/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/consent/AUserConsentPopup.h"
#include "qmodules/consent/UserConsentTracker.h"

namespace qmodules::consent {

AConsentArea::AConsentArea(std::shared_ptr<UserConsentSettings> settings_, std::string popupTemplate)
    : settings(std::move(settings_)), m_popup(std::move(popupTemplate)) {}

UserConsentTracker& AConsentArea::tracker() const { return *settings->tracker(); }

bool AConsentArea::consent() const {
    if (!m_cachedConsent) {
        const auto stored = engine::StoredSettings::Default().GetInt(storedSettingsKey(), defaultConsent() ? 1 : 0);
        // Only 1 means given; any other stored number reads as refused.
        m_cachedConsent = stored == 1;
    }
    return *m_cachedConsent;
}

void AConsentArea::SetConsent(bool value) {
    auto& stored = engine::StoredSettings::Default();
    stored.SetInt(storedSettingsKey(), value ? 1 : 0);
    // An answer the player gave must outlive a kill right after it.
    stored.Save();
    m_cachedConsent = value;
}

// Writes the default as a stored answer instead of removing the key, so a default changed later
// would not reach this player.
void AConsentArea::ResetConsent() { SetConsent(defaultConsent()); }

AUserConsentPopup* AConsentArea::ShownPopup() const { return m_findPopup ? m_findPopup() : nullptr; }

engine::Task<EConsent> AConsentArea::ShowPopupWithResult() {
    // A second caller gets CANCEL at once and does not wait for the popup already open.
    if (m_shown) co_return EConsent::CANCEL;
    m_shown = true;
    m_onOpen.Emit();

    engine::Ref<engine::SceneObject> canvas = engine::Instantiate(settings->m_canvas);
    AUserConsentPopup* popup = nullptr;
    if (engine::SceneObject* root = canvas.Get()) {
        root->SetName(std::string(CANVAS_NAME));
        // The flow starts before the first scene loads and must outlive every load.
        engine::DontDestroyOnLoad(*root);
        if (engine::SceneObject* popupObject = engine::Instantiate(m_popup, &root->GetTransform(), false)) {
            popup = popupObject->GetComponent<AUserConsentPopup>();
        }
    }
    EConsent answer = EConsent::CANCEL;
    if (popup == nullptr) {
        engine::log::Error("{}: the popup cannot be shown (templates '{}' and '{}'); nothing is asked", logName(),
                           settings->m_canvas, m_popup);
    } else {
        // The popup can be destroyed during the wait, so it is held by a Ref and checked again
        // before its answer is read.
        engine::Ref<AUserConsentPopup> shown = popup;
        m_findPopup = [shown] { return shown.Get(); };
        co_await popup->WaitUntilClosed();
        m_findPopup = nullptr;
        answer = shown ? shown->consent() : EConsent::CANCEL;
        if (answer == EConsent::DENY) SetConsent(false);
        if (answer == EConsent::ACCEPT) SetConsent(true);
        engine::log::Info("{}: {}", logName(), ButtonName(answer));
    }
    engine::Destroy(canvas);
    // Cleared before onClose is sent, so a listener can show the popup again.
    m_shown = false;
    m_onClose.Emit();
    co_return answer;
}

}  // namespace qmodules::consent
