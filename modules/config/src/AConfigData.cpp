#include "qmodules/config/AConfigData.h"

#include "qmodules/config/ConfigJsonReader.h"

namespace qmodules::config {

AConfigData::~AConfigData() {
    // The current configuration is looked up through a plain pointer; a destroyed root must not
    // stay reachable through it.
    if (m_instance == this) {
        m_instance = nullptr;
        m_hasInstance = false;
    }
}

void AConfigData::OnAfterDeserialize() {
    m_instance = this;
    m_hasInstance = true;
}

void AConfigData::ReadJson(const nlohmann::json& root, ConfigReadContext& context) {
    context.tab.clear();
    context.recordId.clear();
    JsonObjectReader(root, context).Read("variant", variant);
}

bool AConfigData::SplitPath(std::string_view fullPath, std::string_view (&parts)[3]) {
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = fullPath.find('.', start);
        if (dot == std::string_view::npos) {
            if (i < 2) return false;
            parts[i] = fullPath.substr(start);
            return true;
        }
        parts[i] = fullPath.substr(start, dot - start);
        start = dot + 1;
    }
    return true;
}

}  // namespace qmodules::config
