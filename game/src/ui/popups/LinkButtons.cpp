/*
 * Opens the privacy policy and the terms of service in a browser from two buttons. Both listen for
 * clicks only while enabled and share one helper that logs a warning when the platform reports
 * failure.
 */
#include "game/ui/popups/LinkButtons.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {

void OpenLink(const std::string& url, const char* what) {
    // An empty address is ignored without a warning, since having no link is not a failure to open
    // one.
    if (url.empty()) return;
    if (!engine::Platform::OpenURL(url)) engine::log::Warn("settings: the {} could not be opened in a browser", what);
}

}  // namespace

void PrivacyPolicyButton::OnEnable() {
    if (auto* button = _privacyPolicyButton.Get()) {
        // With no address the button is shown as unavailable instead of accepting clicks that do
        // nothing.
        button->SetInteractable(!PrivacyPolicyURL.empty());
        _clicked = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void PrivacyPolicyButton::OnDisable() { _clicked.Disconnect(); }

void PrivacyPolicyButton::OnClick() { OpenLink(PrivacyPolicyURL, "privacy policy"); }

void TermsOfServiceButton::OnEnable() {
    if (auto* button = _termsOfServiceButton.Get()) {
        button->SetInteractable(!TermsOfServiceURL.empty());
        _clicked = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void TermsOfServiceButton::OnDisable() { _clicked.Disconnect(); }

void TermsOfServiceButton::OnClick() { OpenLink(TermsOfServiceURL, "terms of service"); }

}  // namespace game
