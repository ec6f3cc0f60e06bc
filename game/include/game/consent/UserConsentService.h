#pragma once
// The first service of the start-up: runs the consent flow and keeps the consent module.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/util/Signal.h"
#include "qmodules/consent/UserConsentModule.h"

namespace game {

/// Built before every other service. Its constructor starts the consent flow without waiting:
/// the legal-terms popup when the terms of this version are not yet accepted, then the request
/// for tracking permission. The game's popups wait for the legal terms (the tutorial comes
/// after them); the settings popup opens the personalised-ads popup through it.
class UserConsentService {
public:
    /// The packaged consent settings and the desktop's advertising-identifier source.
    UserConsentService();
    /// Over a module the caller made (tests, another platform's identifier source).
    explicit UserConsentService(std::unique_ptr<qmodules::consent::UserConsentModule> module);
    ~UserConsentService();
    UserConsentService(const UserConsentService&) = delete;
    UserConsentService& operator=(const UserConsentService&) = delete;

    qmodules::consent::UserConsentModule& Module() { return *_module; }

    /// True until the legal terms are accepted (or their popup went without an answer).
    bool IsLegalTermsPending() const { return _legalTermsPending; }
    /// Sent once when the legal terms stop being pending.
    engine::Signal<>& LegalTermsSettled() { return _legalTermsSettled; }

    /// Opens the personalised-ads popup; nothing while a consent popup is already shown.
    void ShowPersonalizedAdsPopup();

    /// The name of the consent popup on screen ("LegalTerms", "PersonalizedAds"), if any.
    std::optional<std::string_view> ShownPopup() const;

private:
    engine::Task<void> RunStartupFlow();
    engine::Task<void> RunPersonalizedAds();

    std::unique_ptr<qmodules::consent::UserConsentModule> _module;
    bool _legalTermsPending = true;
    engine::Signal<> _legalTermsSettled;
    // The flows belong to the service: destroying it ends a flow still waiting for a popup.
    engine::Task<void> _startupFlow;
    engine::Task<void> _personalizedAdsFlow;
};

}  // namespace game
