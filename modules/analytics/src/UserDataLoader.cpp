#include "qmodules/analytics/UserDataLoader.h"

#include "engine/resources/JsonText.h"

namespace qmodules::analytics {

bool UserDataLoader::TryRead(const std::string& text, AUserData& record) {
    // Read back from the stored settings, so outside text: parsed with the nesting bound.
    nlohmann::json object;
    if (engine::ParseJsonText(text, object) || !object.is_object()) return false;
    try {
        record.FromJson(object);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

}  // namespace qmodules::analytics
