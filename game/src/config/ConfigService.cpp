/*
 * Holds the game's configuration together with the reason it is absent. Both constructors leave
 * either a configuration and no error, or no configuration and an error with a message.
 */
#include "game/config/ConfigService.h"

#include "engine/log/Log.h"

namespace game {

// LastError() has to be asked after Load(). Members are initialised in declaration order, so
// _configData must stay declared before _loadError.
ConfigService::ConfigService(qmodules::config::OfflineConfigDataLoader& offlineConfigDataLoader)
    : _configData(offlineConfigDataLoader.Load<game::ConfigData>()), _loadError(offlineConfigDataLoader.LastError()) {
    if (_configData) {
        // A loaded configuration wins over whatever error the loader still reports.
        _loadError.reset();
        engine::log::Info("Configuration variant '{}' loaded", _configData->variant);
    } else if (!_loadError) {
        // The loader always says why; this only guards against a loader that does not.
        qmodules::config::ConfigLoadError error;
        error.message = "Cannot load the configuration: the loader gave no reason";
        _loadError = std::move(error);
    }
}

ConfigService::ConfigService(std::unique_ptr<game::ConfigData> configData) : _configData(std::move(configData)) {
    if (!_configData) {
        qmodules::config::ConfigLoadError error;
        error.message = "Cannot load the configuration: none was handed to the service";
        _loadError = std::move(error);
    }
}

}  // namespace game
