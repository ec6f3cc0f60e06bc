#include "qmodules/analytics/UserDataLoader.h"

namespace qmodules::analytics {

bool UserDataLoader::TryRead(const std::string& text, AUserData& record) {
    nlohmann::json object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) return false;
    try {
        record.FromJson(object);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

}  // namespace qmodules::analytics
