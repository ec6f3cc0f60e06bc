#pragma once
// The addresses of the privacy policy and the terms of service: a settings asset of the build,
// read from "Settings/LegalLinks".

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

/// Both addresses must be absolute https addresses with a host, since they are opened in the
/// system browser; a resource with any other address does not load.
struct LegalLinksSettings {
    static constexpr std::string_view RESOURCE_PATH = "Settings/LegalLinks";

    std::string PrivacyPolicyURL;
    std::string TermsOfServiceURL;

    /// Whether the address is one the settings accept.
    static bool IsSecureWebAddress(std::string_view url);

    friend void from_json(const nlohmann::json& json, LegalLinksSettings& settings);
};

}  // namespace game
