#pragma once
// The personalised-ads popup: accept, deny or cancel.

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/util/Connection.h"
#include "qmodules/consent/AUserConsentPopup.h"
#include "qmodules/consent/ConsentPopupAnimation.h"

namespace qmodules::consent {

/// Each button stores its answer and plays the show animation backwards; at its end the popup
/// closes with that answer. Presses while it closes are ignored.
class PersonalizedAdsPopup : public AUserConsentPopup {
public:
    struct References {
        engine::Ref<engine::ui::Button> acceptButton;
        engine::Ref<engine::ui::Button> denyButton;
        engine::Ref<engine::ui::Button> cancelButton;
        engine::Ref<ConsentPopupAnimation> animation;
    };

    explicit PersonalizedAdsPopup(References references) : m_references(std::move(references)) {}

    void OnButtonClicked(EConsent consent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    References m_references;
    bool m_isClosing = false;
    std::vector<engine::Connection> m_clicks;
    EConsent m_consent = EConsent::CANCEL;
};

}  // namespace qmodules::consent
