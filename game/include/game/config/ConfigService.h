#pragma once
// Holder of the game configuration, read once when the service is made.

#include <memory>
#include <optional>

#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "qmodules/config/ConfigLoadError.h"
#include "qmodules/config/OfflineConfigDataLoader.h"

namespace game {

/// Reads the packaged configuration in its constructor, synchronously, and keeps it for the life
/// of the process. When loading fails, ConfigData() is nullptr and LoadError() says which file
/// and why, so start-up can report it and stop.
class ConfigService : public IConfigService {
public:
    explicit ConfigService(qmodules::config::OfflineConfigDataLoader& offlineConfigDataLoader);
    /// Keeps a configuration loaded elsewhere (from a configuration server) instead of reading
    /// the packaged one.
    explicit ConfigService(std::unique_ptr<game::ConfigData> configData);

    const game::ConfigData* ConfigData() const override { return _configData.get(); }

    bool IsLoaded() const { return _configData != nullptr; }
    const std::optional<qmodules::config::ConfigLoadError>& LoadError() const { return _loadError; }

private:
    std::unique_ptr<game::ConfigData> _configData;
    std::optional<qmodules::config::ConfigLoadError> _loadError;
};

}  // namespace game
