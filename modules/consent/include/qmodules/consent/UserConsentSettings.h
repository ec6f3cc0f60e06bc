#pragma once
// The consent module's settings asset: which templates draw its popups, and its tracker.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace qmodules::consent {

class UserConsentTracker;

/// Read from the packaged resource "User Consent/Settings". The three templates are names of
/// registered templates (see engine::TemplateRegistry): the game draws the popups in its own looks.
struct UserConsentSettings {
    static constexpr std::string_view PATH_IN_RESOURCES = "User Consent";
    static constexpr std::string_view ASSET_NAME = "Settings";
    /// PATH_IN_RESOURCES + "/" + ASSET_NAME.
    static constexpr std::string_view RESOURCE_PATH = "User Consent/Settings";
    static constexpr std::string_view PATH_IN_PROJECT = "Assets/Resources/User Consent";
    static constexpr std::string_view MODULE_NAME = "User Consent";
    static constexpr std::string_view MENU_PATH = "Quorv/User Consent/Setup";
    static constexpr std::string_view DEFAULT_NS_USER_TRACKING_USAGE_DESCRIPTION =
        "This allows the developer and its partners to provide you with a more personalized ad and user experience";

    /// Template of the full-screen canvas that hosts a popup.
    std::string m_canvas = "User Consent/Canvas";
    std::string m_legalTermsPopup = "User Consent/LegalTermsPopup";
    std::string m_personalizedAdsPopup = "User Consent/PersonalizedAdsPopup";
    /// What iOS shows in its tracking-permission dialog.
    std::string m_nsUserTrackingUsageDescription = std::string(DEFAULT_NS_USER_TRACKING_USAGE_DESCRIPTION);
    /// Only in debug mode; the game's flow does not read it.
    bool forceLegalTermsPopup = false;

    /// The module's analytics tracker, made on first use.
    const std::shared_ptr<UserConsentTracker>& tracker();

    /// The packaged asset; an asset that cannot be read is logged and the defaults are used.
    static UserConsentSettings Load();

private:
    std::shared_ptr<UserConsentTracker> m_tracker;
};

void from_json(const nlohmann::json& json, UserConsentSettings& settings);

}  // namespace qmodules::consent
