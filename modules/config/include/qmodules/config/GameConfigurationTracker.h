#pragma once
// Analytics tracker that keeps the name of the loaded configuration as a user property.

#include <string>
#include <string_view>

#include "qmodules/analytics/AScriptableTracker.h"
#include "qmodules/config/GameConfigurationUserData.h"

namespace qmodules::config {

class GameConfigurationTracker : public qmodules::analytics::AScriptableTracker<GameConfigurationUserData> {
public:
    static constexpr std::string_view STORED_SETTINGS_KEY = "GameConfigurationModule_Analytics_UserData";

    std::string_view storedSettingsKey() const override { return STORED_SETTINGS_KEY; }

    /// Records the configuration's name and stores the user data at once.
    void SetCurrentConfig(const std::string& config);

protected:
    void Initialize() override {}
};

}  // namespace qmodules::config
