#pragma once
// The game's access to its configuration, as services and components look it up.

namespace game {

class ConfigData;

class IConfigService {
public:
    virtual ~IConfigService() = default;
    /// The configuration read at start-up; nullptr when it could not be loaded.
    virtual const game::ConfigData* ConfigData() const = 0;
};

}  // namespace game
