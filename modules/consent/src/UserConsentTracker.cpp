/*
 * Reports the personalized ads popup to analytics and adds consent values to the user data through
 * functions supplied by Bind.
 */
#include "qmodules/consent/UserConsentTracker.h"

namespace qmodules::consent {

void UserConsentUserData::Populate(analytics::AnalyticsDictionary& dictionary) const {
    // An empty function is skipped, as calling it would throw. A bound one is called at each
    // Populate, so the value is current rather than the one at binding.
    if (adsPersonalized) analytics::AddUnique(dictionary, "ads_personalized", adsPersonalized());
    if (trackingAllowed) analytics::AddUnique(dictionary, "isLAT", trackingAllowed());
}

void UserConsentTracker::Bind(std::function<bool()> adsPersonalized, std::function<bool()> trackingAllowed) {
    userData().adsPersonalized = std::move(adsPersonalized);
    userData().trackingAllowed = std::move(trackingAllowed);
}

void UserConsentTracker::OnAdsPersonalizationPopupShown() {
    auto& data = eventData();
    // The dictionary is reused between events; without the clear, the "button" of an earlier click
    // would stay in this event.
    data.clear();
    data["name"] = std::string("personalized_ads");
    data["screen_stage"] = std::int64_t{0};
    TrackEvent(std::string(AnalyticsEvents_UserConsent::POPUP_SCREEN_SHOWN), &data);
}

void UserConsentTracker::OnAdsPersonalizationButtonPressed(std::string_view button) {
    auto& data = eventData();
    data.clear();
    data["name"] = std::string("personalized_ads");
    data["screen_stage"] = std::int64_t{0};
    data["button"] = std::string(button);
    TrackEvent(std::string(AnalyticsEvents_UserConsent::POPUP_SCREEN_CLICKED), &data);
}

}  // namespace qmodules::consent
