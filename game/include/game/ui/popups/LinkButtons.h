#pragma once
// The settings popup's buttons that open the privacy policy and the terms of service.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/util/Connection.h"

namespace game {

/// Opens its address in the system browser on each click. Without an address (the build's
/// settings could not be read) the button is not pressable.
class PrivacyPolicyButton : public engine::Component {
public:
    PrivacyPolicyButton(std::string privacyPolicyURL, engine::Ref<engine::ui::Button> privacyPolicyButton)
        : PrivacyPolicyURL(std::move(privacyPolicyURL)), _privacyPolicyButton(std::move(privacyPolicyButton)) {}

    const std::string PrivacyPolicyURL;

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Button> _privacyPolicyButton;
    engine::Connection _clicked;
};

/// As `PrivacyPolicyButton`, for the terms of service.
class TermsOfServiceButton : public engine::Component {
public:
    TermsOfServiceButton(std::string termsOfServiceURL, engine::Ref<engine::ui::Button> termsOfServiceButton)
        : TermsOfServiceURL(std::move(termsOfServiceURL)), _termsOfServiceButton(std::move(termsOfServiceButton)) {}

    const std::string TermsOfServiceURL;

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Button> _termsOfServiceButton;
    engine::Connection _clicked;
};

}  // namespace game
