/*
 * Picks the variant for a load without a server and turns each way this can go wrong into a
 * ConfigLoadError kept in m_lastError. SelectVariant leaves the choice to an
 * OfflineVariantSelector and takes over its error. ResourcePathOf maps the chosen name to the path
 * of its text, and the Fail methods record that this text is missing or unreadable.
 * NoteStoredVariant then refines a missing-text error when the name came from the store.
 */
#include "qmodules/config/OfflineConfigDataLoader.h"

namespace qmodules::config {
namespace {

std::string Quoted(const std::string& resourcePath, const std::string& file) {
    return "\"" + resourcePath + "\"" + (file.empty() ? std::string() : " (" + file + ")");
}

}  // namespace

OfflineConfigDataLoader::OfflineConfigDataLoader() : fileSettings(std::make_shared<GeneratedFileSettings>()) {
    m_tracker = std::make_shared<GameConfigurationTracker>();
}

bool OfflineConfigDataLoader::IsValid(std::vector<std::string>& errors) const {
    // The detailed messages stay in this local list; the caller gets one summary line.
    std::vector<std::string> settingsErrors;
    if (!fileSettings || !fileSettings->IsValid(settingsErrors)) {
        errors.emplace_back("Invalid File settings");
        return false;
    }
    return true;
}

void OfflineConfigDataLoader::ReadJson(JsonObjectReader& reader) {
    // The first key present wins, even when its value is null, so "m_fileSettings" counts only if
    // "fileSettings" is absent.
    for (const char* key : {"fileSettings", "m_fileSettings"}) {
        if (!reader.Has(key)) continue;
        const nlohmann::json& value = reader.object().at(key);
        if (value.is_null()) {
            fileSettings.reset();
        } else {
            // A new object is filled instead of the current one, so no former value carries over
            // and other holders of the old pointer see no change.
            auto settings = std::make_shared<GeneratedFileSettings>();
            ReadJsonValue(value, *settings, reader.context(), reader.PathOf(key));
            fileSettings = std::move(settings);
        }
        break;
    }
    // Only null or not null matters here: null removes the tracker, another value makes sure there
    // is one, and its content is not read.
    for (const char* key : {"m_tracker", "tracker"}) {
        if (!reader.Has(key)) continue;
        if (reader.object().at(key).is_null()) {
            m_tracker.reset();
        } else if (!m_tracker) {
            m_tracker = std::make_shared<GameConfigurationTracker>();
        }
        break;
    }
}

bool OfflineConfigDataLoader::SelectVariant(std::string& name, bool& stored) {
    if (!fileSettings) {
        ConfigLoadError error;
        error.failure = ConfigLoadFailure::NoFileSettings;
        error.message = "Cannot load the configuration: the loader has no file settings";
        m_lastError = std::move(error);
        return false;
    }
    // The selector lives only for this call, so its result flag and its error are copied out
    // before it goes.
    OfflineVariantSelector selector(*fileSettings, sources);
    name = selector.Select();
    stored = selector.SelectedStoredVariant();
    if (selector.LastError()) {
        m_lastError = selector.LastError();
        return false;
    }
    // Last guard against a blank name that came back without an error; it would otherwise lead to
    // a path that names no variant.
    if (name.find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
        ConfigLoadError error;
        error.failure = ConfigLoadFailure::EmptyDraw;
        error.message = "Cannot load the configuration: no variant was selected";
        m_lastError = std::move(error);
        return false;
    }
    return true;
}

// Without file settings the path is built from default ones, so this never dereferences null.
std::string OfflineConfigDataLoader::ResourcePathOf(const std::string& variantName) const {
    const GeneratedFileSettings defaults;
    const GeneratedFileSettings& settings = fileSettings ? *fileSettings : defaults;
    return GeneratedFileSettings::GetResourcePath(settings.GetNameForVariant(variantName));
}

void OfflineConfigDataLoader::FailMissingText(const std::string& resourcePath, const std::string& variantName) {
    ConfigLoadError error;
    error.failure = ConfigLoadFailure::MissingConfigText;
    error.resourcePath = resourcePath;
    error.file = sources.FileOf(resourcePath);
    error.message = "Cannot load the configuration: the text of variant \"" + variantName + "\", " +
                    Quoted(resourcePath, error.file) + ", does not exist";
    m_lastError = std::move(error);
}

void OfflineConfigDataLoader::FailUnreadableText(const std::string& resourcePath, ConfigTextError textError) {
    ConfigLoadError error;
    error.failure = ConfigLoadFailure::UnreadableConfigText;
    error.resourcePath = resourcePath;
    error.file = sources.FileOf(resourcePath);
    error.message = "Cannot load the configuration: " + Quoted(resourcePath, error.file) +
                    " cannot be read: " + textError.Describe();
    // Moved only now, because the message above still needed Describe().
    error.textError = std::move(textError);
    m_lastError = std::move(error);
}

// Call this after FailMissingText and only for a name that came from the store. It rewrites that
// error in place, keeping its path and file; with no error, or one of another kind, it does
// nothing.
void OfflineConfigDataLoader::NoteStoredVariant(const std::string& variantName) {
    if (!m_lastError || m_lastError->failure != ConfigLoadFailure::MissingConfigText) return;
    m_lastError->failure = ConfigLoadFailure::StoredVariantTextMissing;
    m_lastError->message = "Cannot load the configuration: the variant \"" + variantName +
                           "\" chosen on an earlier run (stored settings key \"" +
                           std::string(OfflineVariantSelector::STORED_SETTINGS_KEY) + "\") has no text " +
                           Quoted(m_lastError->resourcePath, m_lastError->file) + " any more";
}

}  // namespace qmodules::config
