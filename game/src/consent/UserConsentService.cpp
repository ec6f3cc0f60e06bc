/*
 * Runs the consent popups as coroutines whose tasks are kept in members. Construction starts the
 * startup flow, which goes from the legal terms to the tracking request, while the personalized
 * ads popup starts on demand and only when neither popup is showing.
 */
#include "game/consent/UserConsentService.h"

#include "engine/log/Log.h"

namespace game {

using qmodules::consent::UserConsentModule;

UserConsentService::UserConsentService() : UserConsentService(UserConsentModule::CreateForDesktop()) {}

UserConsentService::UserConsentService(std::unique_ptr<UserConsentModule> module) : _module(std::move(module)) {
    // Must be read before the flow starts, since the flow emits the settled signal only if consent
    // was missing here.
    _legalTermsPending = !_module->legalTerms().consent();
    _startupFlow = RunStartupFlow();
    _startupFlow.Start();
}

UserConsentService::~UserConsentService() = default;

engine::Task<void> UserConsentService::RunStartupFlow() {
    co_await _module->legalTerms().ShowPopupAsync();
    if (_legalTermsPending) {
        // Cleared before the signal, so a listener that reads the flag already finds the terms
        // settled.
        _legalTermsPending = false;
        _legalTermsSettled.Emit();
    }
    co_await _module->advertisingIdentifier().RequestTrackingAuthorizationAsync();
}

void UserConsentService::ShowPersonalizedAdsPopup() {
    if (ShownPopup()) return;
    _personalizedAdsFlow = RunPersonalizedAds();
    _personalizedAdsFlow.Start();
}

engine::Task<void> UserConsentService::RunPersonalizedAds() { co_await _module->personalizedAds().ShowPopupAsync(); }

std::optional<std::string_view> UserConsentService::ShownPopup() const {
    if (_module->legalTerms().IsPopupShown()) return "LegalTerms";
    if (_module->personalizedAds().IsPopupShown()) return "PersonalizedAds";
    return std::nullopt;
}

}  // namespace game
