#pragma once
// Settings that name the configuration files: base name, separator, variant list.

#include <string>
#include <string_view>
#include <vector>

#include "qmodules/config/ConfigJsonReader.h"

namespace qmodules::config {

/// A folder chosen in the authoring tools.
struct FolderReference {
    std::string GUID;
    std::string Path;

    void ReadJson(JsonObjectReader& reader) {
        reader.Read("GUID", GUID);
        reader.Read("Path", Path);
    }
};

/// Names the configuration texts inside the packaged resources: the variant list
/// "Configs/VariantConfig" and one text per variant, "Configs/GameConfig_<variant>".
class GeneratedFileSettings {
public:
    /// Folder of the packaged resources that holds the configuration texts.
    static constexpr std::string_view RESOURCE_SUB_FOLDER = "Configs";

    std::string m_masterClassName = "ConfigData";
    std::string m_configName = "GameConfig";
    std::string m_nameSeparator = "_";
    std::string m_variantName = "VariantConfig";
    /// Where the authoring tools write the generated classes; not used at run time.
    FolderReference m_outputFolder;

    /// "Configs" joined to file by the platform's path separator.
    static std::string GetResourcePath(std::string_view file);
    /// m_configName + m_nameSeparator + variant ("GameConfig_B").
    std::string GetNameForVariant(std::string_view variant) const;

    /// Appends a message for every failing check, in a fixed order; true when none failed.
    bool IsValid(std::vector<std::string>& errors) const;

    /// Reads the authored fields of a settings asset (missing ones keep their initial values).
    void ReadJson(JsonObjectReader& reader);
};

}  // namespace qmodules::config
