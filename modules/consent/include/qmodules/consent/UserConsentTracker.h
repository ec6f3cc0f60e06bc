#pragma once
// Reports the personalised-ads popup and the consent state to analytics.

#include <functional>
#include <string_view>

#include "qmodules/analytics/AScriptableTracker.h"
#include "qmodules/consent/EConsent.h"

namespace qmodules::consent {

/// Stores nothing; its user properties are read live from the consents when an event is sent.
class UserConsentUserData : public analytics::AUserData {
public:
    /// Where the user properties come from; unset sources add nothing.
    std::function<bool()> adsPersonalized;
    std::function<bool()> trackingAllowed;

    void InitializeUserData() override {}
    bool IsValid() const override { return true; }
    /// "ads_personalized" (the personalised-ads consent), then "isLAT" (true when tracking is
    /// allowed; the name is kept for the reports that read it).
    void Populate(analytics::AnalyticsDictionary& dictionary) const override;

protected:
    void WriteFields(nlohmann::ordered_json&) const override {}
    void ReadFields(const nlohmann::json&) override {}
};

namespace AnalyticsEvents_UserConsent {
inline constexpr std::string_view POPUP_SCREEN_SHOWN = "POPUP_SCREEN_SHOWN";
inline constexpr std::string_view POPUP_SCREEN_CLICKED = "POPUP_SCREEN_CLICKED";
}  // namespace AnalyticsEvents_UserConsent

class UserConsentTracker : public analytics::AScriptableTracker<UserConsentUserData> {
public:
    static constexpr std::string_view STORED_SETTINGS_KEY = "UserConsent_Analytics_UserData";

    std::string_view storedSettingsKey() const override { return STORED_SETTINGS_KEY; }

    /// Connects the user properties to the consents they report.
    void Bind(std::function<bool()> adsPersonalized, std::function<bool()> trackingAllowed);

    /// POPUP_SCREEN_SHOWN {"name": "personalized_ads", "screen_stage": 0}.
    void OnAdsPersonalizationPopupShown();
    /// POPUP_SCREEN_CLICKED {"name": "personalized_ads", "screen_stage": 0, "button": button}.
    void OnAdsPersonalizationButtonPressed(std::string_view button);

protected:
    void Initialize() override {}
};

}  // namespace qmodules::consent
