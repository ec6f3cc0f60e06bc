#include "game/settings/LegalLinksSettings.h"

#include "engine/platform/Platform.h"
#include "game/settings/SettingsJson.h"

namespace game {

bool LegalLinksSettings::IsSecureWebAddress(std::string_view url) {
    return url.starts_with("https://") && engine::Platform::IsOpenableUrl(url);
}

void from_json(const nlohmann::json& json, LegalLinksSettings& settings) {
    // Both keys are required, since at() throws on a missing one. A bad second link throws after
    // the first is already stored.
    for (auto [key, field] : {std::pair{"PrivacyPolicyURL", &settings.PrivacyPolicyURL},
                              std::pair{"TermsOfServiceURL", &settings.TermsOfServiceURL}}) {
        const std::string url = json.at(key).get<std::string>();
        if (!LegalLinksSettings::IsSecureWebAddress(url)) {
            ThrowSettingsError(json, std::string(key) + " \"" + url + "\" is not an https address with a host");
        }
        *field = url;
    }
}

}  // namespace game
