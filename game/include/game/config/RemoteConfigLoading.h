#pragma once
// Loading the game's configuration from a configuration server before the game starts.

#include <memory>
#include <string>

#include "game/config/ConfigData.h"
#include "qmodules/config/QuorvConfigServerDataLoader.h"

namespace game {

/// Resource path of the configuration-server settings asset.
inline constexpr const char* CONFIG_SERVER_SETTINGS_PATH = "ConfigServer/Settings";

struct RemoteConfigResult {
    /// The configuration (current), or nullptr when none could be had.
    std::unique_ptr<game::ConfigData> configData;
    qmodules::config::ConfigDataSource source = qmodules::config::ConfigDataSource::None;
    std::string dataVersion;
    /// Why there is no configuration; empty otherwise.
    std::string error;
};

/// Loads with `QuorvConfigServerDataLoader::LoadAsync` from the server at `serverUrl` (its
/// address, "https://host[:port]"; http only for this machine), which stands in for the
/// selected server's host of the settings asset. Runs frames of its own until the loading has
/// ended: the server's configuration, else the cached one, else the packaged default. The
/// stored settings must be open.
RemoteConfigResult LoadRemoteConfig(const std::string& serverUrl);

}  // namespace game
