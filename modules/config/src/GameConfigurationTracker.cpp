/*
 * Puts the current configuration string into the user data and saves it immediately.
 */
#include "qmodules/config/GameConfigurationTracker.h"

namespace qmodules::config {

void GameConfigurationTracker::SetCurrentConfig(const std::string& config) {
    GameConfigurationUserData& data = userData();
    data.config = config;
    data.Save();
}

}  // namespace qmodules::config
