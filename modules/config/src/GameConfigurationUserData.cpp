/*
 * Hands the config string to an analytics dictionary and reads it from JSON.
 */
#include "qmodules/config/GameConfigurationUserData.h"

namespace qmodules::config {

void GameConfigurationUserData::Populate(qmodules::analytics::AnalyticsDictionary& dictionary) const {
    qmodules::analytics::AddUnique(dictionary, "config", config);
}

void GameConfigurationUserData::ReadFields(const nlohmann::json& object) {
    // A missing key keeps the current value; a non-string one throws.
    if (auto it = object.find("config"); it != object.end()) config = it->get<std::string>();
}

}  // namespace qmodules::config
