#pragma once
// Settings of the configuration-server client: which server, its addresses, its time limits.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qmodules/config/ConfigJsonReader.h"

namespace qmodules::config {

enum class EServerType : std::int32_t {
    DEVELOPMENT = 0,
    PRODUCTION = 1,
};

/// One server the authoring tools offer.
struct ConfigServerData {
    /// Name shown in the tools.
    std::string serverName;
    /// The application's id on the server.
    std::string appId;
    EServerType serverType = EServerType::DEVELOPMENT;

    friend bool operator==(const ConfigServerData& a, const ConfigServerData& b) {
        return a.appId == b.appId && a.serverType == b.serverType;
    }
    void ReadJson(JsonObjectReader& reader);
};

/// A settings asset ("ConfigServer/Settings" in the packaged resources).
class QuorvConfigServerSettings {
public:
    /// Path of the feeder below each server's address.
    static constexpr std::string_view SERVER_PATH = "/configuration-feeder";

    /// Seconds to wait before aborting call to server (the client id and data version requests;
    /// the tools offer 2 to 30).
    std::int32_t requestTimeout = 4;
    /// Seconds the configuration download may take before the loading falls back; 0 for none.
    float configRequestTimeout = 30.0f;
    /// Longest configuration text accepted, in bytes.
    std::int64_t maxConfigBytes = 16 * 1024 * 1024;
    std::vector<ConfigServerData> serverOptions;
    std::string selectedServerAppId;
    EServerType selectedServerType = EServerType::DEVELOPMENT;
    /// Written by the tools; the run time does not read it.
    std::int32_t selectedIndex = 0;
    /// Addresses ("https://host[:port]") of the two servers. Plain "http://" is accepted only
    /// for this machine (a designer's local server, the tests).
    std::string productionServerHost;
    std::string developmentServerHost;
    /// PEM file of certificate authorities trusted besides the system's, for a private server.
    std::string extraCaFile;

    /// The selected server's base address: its host followed by SERVER_PATH. Nothing when the
    /// host is not an address requests may go to.
    std::optional<std::string> GetServerUrl(EServerType serverType) const;

    /// "At least 1 server option has to be set", "the selected server option has to have
    /// 'appId' defined", and a message for a server address that is not https.
    bool IsValid(std::vector<std::string>& errors) const;

    void ReadJson(JsonObjectReader& reader);
};

/// Reads the settings asset at `resourcePath` (fields missing from it keep their initial values).
/// Nothing, with the reason in `error`, when the text is missing, not JSON or has a value of the
/// wrong kind.
std::optional<QuorvConfigServerSettings> LoadQuorvConfigServerSettings(std::string_view resourcePath,
                                                                       std::string* error = nullptr);

/// True when requests may go to this server address: https, or http to this machine.
bool IsAcceptedServerHost(std::string_view host);

}  // namespace qmodules::config
