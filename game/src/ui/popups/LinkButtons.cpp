#include "game/ui/popups/LinkButtons.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {

void OpenLink(const std::string& url, const char* what) {
    if (url.empty()) return;
    if (!engine::Platform::OpenURL(url)) engine::log::Warn("settings: the {} could not be opened in a browser", what);
}

}  // namespace

void PrivacyPolicyButton::OnEnable() {
    if (auto* button = _privacyPolicyButton.Get()) {
        button->SetInteractable(!PrivacyPolicyURL.empty());
        button->OnClick().AddListener([this] { OnClick(); }, this);
    }
}

void PrivacyPolicyButton::OnDisable() {
    if (auto* button = _privacyPolicyButton.Get()) button->OnClick().RemoveListeners(this);
}

void PrivacyPolicyButton::OnClick() { OpenLink(PrivacyPolicyURL, "privacy policy"); }

void TermsOfServiceButton::OnEnable() {
    if (auto* button = _termsOfServiceButton.Get()) {
        button->SetInteractable(!TermsOfServiceURL.empty());
        button->OnClick().AddListener([this] { OnClick(); }, this);
    }
}

void TermsOfServiceButton::OnDisable() {
    if (auto* button = _termsOfServiceButton.Get()) button->OnClick().RemoveListeners(this);
}

void TermsOfServiceButton::OnClick() { OpenLink(TermsOfServiceURL, "terms of service"); }

}  // namespace game
