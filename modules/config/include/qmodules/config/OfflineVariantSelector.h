#pragma once
// Picks the configuration variant of this installation and keeps the choice.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qmodules/config/BaseVariantData.h"
#include "qmodules/config/ConfigLoadError.h"
#include "qmodules/config/ConfigSources.h"
#include "qmodules/config/GeneratedFileSettings.h"

namespace qmodules::config {

/// Made for one selection. The first successful draw is written to the stored settings, and every
/// later selection answers that name without reading the variant list.
class OfflineVariantSelector {
public:
    static constexpr std::string_view STORED_SETTINGS_KEY = "QModules.GameConfiguration.ConfigData_Variant";

    explicit OfflineVariantSelector(const GeneratedFileSettings& fileSettings, ConfigSources sources = {});

    /// The stored name when there is one; otherwise a draw by weight from the variant list,
    /// stored and saved in the same transaction of the stored settings that read them, so that
    /// every process on one data folder plays the same variant. Empty when nothing can be drawn
    /// (see LastError).
    std::string Select();
    /// The variant list; nothing when it is missing or unreadable (see LastError).
    std::optional<BaseVariantData> LoadVariantData();
    /// Variant names in file order.
    std::vector<std::string> GetAllVariants();
    /// The names joined by "|".
    std::string GetAllVariantsInString();

    /// Why the last Select or LoadVariantData gave nothing.
    const std::optional<ConfigLoadError>& LastError() const { return m_lastError; }
    /// Whether the last Select answered the name stored by an earlier run.
    bool SelectedStoredVariant() const { return m_selectedStoredVariant; }

private:
    /// One variant drawn by weight; nothing (LastError set) when the list gives none.
    std::optional<std::string> Draw();
    void Fail(ConfigLoadFailure failure, const std::string& resourcePath, const std::string& reason,
              ConfigTextError textError = {});

    GeneratedFileSettings m_fileSettings;
    ConfigSources m_sources;
    std::optional<ConfigLoadError> m_lastError;
    bool m_selectedStoredVariant = false;
};

}  // namespace qmodules::config
