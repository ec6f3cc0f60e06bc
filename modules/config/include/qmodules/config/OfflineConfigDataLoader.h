#pragma once
// Loads the configuration packaged with the game: picks the variant, reads and parses its text.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qmodules/config/ADataLoader.h"
#include "qmodules/config/ConfigDataReader.h"
#include "qmodules/config/ConfigLoadError.h"
#include "qmodules/config/ConfigSources.h"
#include "qmodules/config/GeneratedFileSettings.h"
#include "qmodules/config/OfflineVariantSelector.h"

namespace qmodules::config {

/// The loader the game uses at start-up. Load answers nothing when the configuration cannot be
/// had; LastError then says which file and why, so start-up can stop with one clear message.
class OfflineConfigDataLoader : public ADataLoader {
public:
    /// Initial file settings and a fresh configuration tracker.
    OfflineConfigDataLoader();

    std::shared_ptr<GeneratedFileSettings> fileSettings;
    /// Texts, random draw and stored settings (the game's own unless replaced).
    ConfigSources sources;

    /// Selects the variant, reads its configuration (which becomes the current one) and reports
    /// the root's `variant` to the tracker. Nothing when any step fails; nothing is reported then.
    template <typename T>
    std::unique_ptr<T> Load() {
        m_lastError.reset();
        std::string name;
        bool stored = false;
        if (!SelectVariant(name, stored)) return nullptr;
        auto root = LoadVariant<T>(name);
        if (!root) {
            if (stored) NoteStoredVariant(name);
            return nullptr;
        }
        SetCurrentConfig(root->variant);
        return root;
    }

    /// Reads and parses the configuration text of one variant; nothing when the text does not
    /// exist or has any problem.
    template <typename T>
    std::unique_ptr<T> LoadVariant(const std::string& variantName) {
        m_lastError.reset();
        const std::string resourcePath = ResourcePathOf(variantName);
        std::optional<std::string> text = sources.LoadText(resourcePath);
        if (!text) {
            FailMissingText(resourcePath, variantName);
            return nullptr;
        }
        ConfigTextError error;
        auto root = ReadConfigData<T>(*text, &error);
        text.reset();
        if (!root) {
            FailUnreadableText(resourcePath, std::move(error));
            return nullptr;
        }
        return root;
    }

    /// "Invalid File settings" when there are no file settings or they are not valid.
    bool IsValid(std::vector<std::string>& errors) const override;

    /// Why the last Load or LoadVariant answered nothing; empty after a success.
    const std::optional<ConfigLoadError>& LastError() const { return m_lastError; }

    /// Reads the authored fields of the loader asset: "fileSettings" (earlier "m_fileSettings")
    /// and "m_tracker" (earlier "tracker"); a null tracker leaves the loader without one.
    void ReadJson(JsonObjectReader& reader);

private:
    bool SelectVariant(std::string& name, bool& stored);
    std::string ResourcePathOf(const std::string& variantName) const;
    void FailMissingText(const std::string& resourcePath, const std::string& variantName);
    void FailUnreadableText(const std::string& resourcePath, ConfigTextError error);
    void NoteStoredVariant(const std::string& variantName);

    std::optional<ConfigLoadError> m_lastError;
};

}  // namespace qmodules::config
