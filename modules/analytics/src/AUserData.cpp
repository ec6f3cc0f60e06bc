#include "qmodules/analytics/AUserData.h"

#include "engine/storage/StoredSettings.h"

namespace qmodules::analytics {

void AUserData::Save() const {
    m_savedText.clear();
    if (!AppendJson(m_savedText)) m_savedText = ToJson();
    engine::StoredSettings::Default().SetString(storedSettingsKey, m_savedText);
}

std::string AUserData::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["storedSettingsKey"] = storedSettingsKey;
    WriteFields(object);
    return object.dump();
}

void AUserData::FromJson(const nlohmann::json& object) {
    if (auto it = object.find("storedSettingsKey"); it != object.end()) storedSettingsKey = it->get<std::string>();
    ReadFields(object);
}

}  // namespace qmodules::analytics
