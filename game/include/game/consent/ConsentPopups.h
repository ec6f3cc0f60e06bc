#pragma once
// The consent popups in the game's looks: the templates the consent module instantiates.

#include <string_view>

#include "engine/scene/Component.h"

namespace game {

/// Names of the consent popups' objects that a player (or the bot, or a script) presses.
namespace consent_objects {
inline constexpr std::string_view LEGAL_TERMS_ACCEPT_BUTTON = "LegalTermsAcceptButton";
inline constexpr std::string_view LEGAL_TERMS_TERMS_BUTTON = "LegalTermsTermsButton";
inline constexpr std::string_view LEGAL_TERMS_PRIVACY_BUTTON = "LegalTermsPrivacyButton";
inline constexpr std::string_view PERSONALIZED_ADS_ACCEPT_BUTTON = "PersonalizedAdsAcceptButton";
inline constexpr std::string_view PERSONALIZED_ADS_DENY_BUTTON = "PersonalizedAdsDenyButton";
inline constexpr std::string_view PERSONALIZED_ADS_CANCEL_BUTTON = "PersonalizedAdsCancelButton";
}  // namespace consent_objects

/// On the consent canvas: game time stands still while it is shown, as under every popup. The
/// canvas may appear before the time-scale service exists (the consent flow starts first), so
/// the stop is taken as soon as the service is there.
class ConsentPopupTimeStop : public engine::Component {
protected:
    void OnEnable() override { TryStop(); }
    void Start() override { TryStop(); }
    void Update() override { TryStop(); }
    void OnDisable() override;

private:
    void TryStop();
    bool _stopped = false;
};

/// Registers "User Consent/Canvas", "User Consent/LegalTermsPopup" and
/// "User Consent/PersonalizedAdsPopup", laid out and styled by the game layout and looks.
void RegisterConsentTemplates();

}  // namespace game
