#pragma once
// The legal-terms popup: one accept button.

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/util/Connection.h"
#include "qmodules/consent/AUserConsentPopup.h"
#include "qmodules/consent/ConsentPopupAnimation.h"

namespace qmodules::consent {

/// Accepting plays the show animation backwards; at its end the popup closes with ACCEPT. There
/// is no way to refuse: the game cannot be played without the terms.
class LegalTermsPopup : public AUserConsentPopup {
public:
    struct References {
        engine::Ref<engine::ui::Button> acceptButton;
        engine::Ref<ConsentPopupAnimation> animation;
    };

    explicit LegalTermsPopup(References references) : m_references(std::move(references)) {}

    void OnAcceptButtonClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    References m_references;
    bool m_isClosing = false;
    engine::Connection m_acceptClicked;
};

}  // namespace qmodules::consent
