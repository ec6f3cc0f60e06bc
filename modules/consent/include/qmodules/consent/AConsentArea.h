#pragma once
// One consent the player gives or refuses: its stored answer and the popup that asks for it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/util/Signal.h"
#include "qmodules/consent/EConsent.h"
#include "qmodules/consent/UserConsentSettings.h"

namespace qmodules::consent {

class AUserConsentPopup;

/// The answer is an integer (1 given, 0 refused) in the stored settings under `storedSettingsKey`.
/// A popup is drawn by instantiating the settings' canvas template (named "User Consent Canvas",
/// kept across scene loads) with the consent's popup template inside it.
class AConsentArea {
public:
    static constexpr std::string_view CANVAS_NAME = "User Consent Canvas";

    virtual ~AConsentArea() = default;
    AConsentArea(const AConsentArea&) = delete;
    AConsentArea& operator=(const AConsentArea&) = delete;

    virtual std::string_view logName() const = 0;
    virtual std::string_view storedSettingsKey() const = 0;
    virtual bool defaultConsent() const = 0;
    /// Asks the player (when this consent needs asking) and ends when the popup has closed.
    virtual engine::Task<void> ShowPopupAsync() = 0;

    /// The stored answer (the default when none is stored), cached after the first read.
    bool consent() const;
    /// Back to the default answer.
    void ResetConsent();

    /// Whether this consent's popup is on screen now.
    bool IsPopupShown() const { return m_shown; }
    /// The popup on screen, or nullptr.
    AUserConsentPopup* ShownPopup() const;

    /// Sent when a popup opens and after it has closed and gone.
    engine::Signal<>& onOpen() { return m_onOpen; }
    engine::Signal<>& onClose() { return m_onClose; }

protected:
    AConsentArea(std::shared_ptr<UserConsentSettings> settings, std::string popupTemplate);

    void SetConsent(bool consent);
    /// Shows the popup, waits for its answer and stores it (cancel stores nothing). A popup of
    /// this consent already on screen is not opened a second time: the call answers CANCEL.
    engine::Task<EConsent> ShowPopupWithResult();

    std::shared_ptr<UserConsentSettings> settings;
    UserConsentTracker& tracker() const;

private:
    std::string m_popup;
    mutable std::optional<bool> m_cachedConsent;
    bool m_shown = false;
    std::function<AUserConsentPopup*()> m_findPopup;
    engine::Signal<> m_onOpen;
    engine::Signal<> m_onClose;
};

}  // namespace qmodules::consent
