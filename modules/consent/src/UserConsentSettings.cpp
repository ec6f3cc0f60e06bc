/*
 * Supplies the consent settings: Load reads the asset, from_json fills the fields from its JSON,
 * and tracker makes the shared tracker on demand.
 */
#include "qmodules/consent/UserConsentSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/SettingsAsset.h"
#include "engine/log/Log.h"
#include "qmodules/consent/UserConsentTracker.h"

namespace qmodules::consent {

const std::shared_ptr<UserConsentTracker>& UserConsentSettings::tracker() {
    // Made at the first call and kept, so later calls on this object return the same tracker.
    if (!m_tracker) m_tracker = std::make_shared<UserConsentTracker>();
    return m_tracker;
}

UserConsentSettings UserConsentSettings::Load() {
    auto loaded = engine::LoadSettingsAsset<UserConsentSettings>(RESOURCE_PATH);
    if (!loaded) {
        engine::log::Error("user consent: {}; the default popups are used", loaded.Error());
        return UserConsentSettings{};
    }
    return std::move(loaded).Value();
}

void from_json(const nlohmann::json& json, UserConsentSettings& settings) {
    const auto text = [&](const char* key, std::string& field) {
        // A missing key leaves the field as it was, so defaults survive a partial asset; a value
        // that is not a string makes get throw.
        if (auto it = json.find(key); it != json.end()) field = it->get<std::string>();
    };
    text("m_canvas", settings.m_canvas);
    text("m_legalTermsPopup", settings.m_legalTermsPopup);
    text("m_personalizedAdsPopup", settings.m_personalizedAdsPopup);
    text("m_nsUserTrackingUsageDescription", settings.m_nsUserTrackingUsageDescription);
    // Earlier assets stored the switch under its former name.
    for (const char* key : {"forceLegalTermsPopup", "m_forceLegalTermsPopup"}) {
        // When both keys are present the second one read, m_forceLegalTermsPopup, wins.
        if (auto it = json.find(key); it != json.end()) settings.forceLegalTermsPopup = it->get<bool>();
    }
}

}  // namespace qmodules::consent
