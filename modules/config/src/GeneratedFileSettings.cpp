/*
 * Builds the names and resource paths under which configuration texts are looked up, and checks
 * and reads the settings behind them. GetNameForVariant makes the name of one variant's text, and
 * GetResourcePath puts the resource folder in front of a name.
 */
#include "qmodules/config/GeneratedFileSettings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace qmodules::config {
namespace {

// Also true for an empty text, because all_of holds on an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool HasBlank(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::string GeneratedFileSettings::GetResourcePath(std::string_view file) {
    std::string path(RESOURCE_SUB_FOLDER);
    path += static_cast<char>(std::filesystem::path::preferred_separator);
    path += file;
    return path;
}

// Config name "Game", separator "_" and variant "B" give "Game_B".
std::string GeneratedFileSettings::GetNameForVariant(std::string_view variant) const {
    return m_configName + m_nameSeparator + std::string(variant);
}

bool GeneratedFileSettings::IsValid(std::vector<std::string>& errors) const {
    // Problems are counted from here, so entries the caller already had in errors do not make
    // these settings invalid.
    const std::size_t before = errors.size();
    if (IsBlank(m_masterClassName)) errors.emplace_back("Master Class Name cannot be empty");
    // An empty name gets only the message above; a name of spaces gets both.
    if (HasBlank(m_masterClassName)) errors.emplace_back("Master Class Name cannot contain spaces");
    if (IsBlank(m_outputFolder.Path)) errors.emplace_back("Please set Output folder");
    if (IsBlank(m_configName)) errors.emplace_back("Config Name cannot be empty");
    if (IsBlank(m_nameSeparator)) errors.emplace_back("Name separator cannot be empty");
    if (IsBlank(m_variantName)) errors.emplace_back("Variant Name cannot be empty");
    if (!IsBlank(m_variantName) && !IsBlank(m_configName) && m_variantName == m_configName) {
        errors.emplace_back("Variant Name cannot be the same as Config Name");
    }
    return errors.size() == before;
}

void GeneratedFileSettings::ReadJson(JsonObjectReader& reader) {
    reader.Read("m_masterClassName", m_masterClassName);
    reader.Read("m_configName", m_configName);
    reader.Read("m_nameSeparator", m_nameSeparator);
    reader.Read("m_variantName", m_variantName);
    reader.Read("m_outputFolder", m_outputFolder);
}

}  // namespace qmodules::config
