#pragma once
// The component of a consent popup template: it closes once, with the player's answer.

#include "engine/async/Completion.h"
#include "engine/scene/Component.h"
#include "qmodules/consent/EConsent.h"

namespace qmodules::consent {

/// Subclasses own the buttons and the animation; they call `Close` when the player has answered.
class AUserConsentPopup : public engine::Component {
public:
    /// Stores the answer and ends the wait. A popup closes once: later calls change nothing.
    void Close(EConsent consent);
    /// Ends when the popup has closed.
    engine::Completion<> WaitUntilClosed() const { return m_taskCompletion; }
    bool IsClosed() const { return m_taskCompletion.IsCompleted(); }
    EConsent consent() const { return m_consent; }

protected:
    AUserConsentPopup() = default;
    /// A popup that goes without an answer (its scene torn down) closes with CANCEL, so whoever
    /// waits for it goes on.
    void OnDestroy() override { Close(EConsent::CANCEL); }

private:
    engine::Completion<> m_taskCompletion;
    EConsent m_consent = EConsent::CANCEL;
};

}  // namespace qmodules::consent
