/*
 * Chooses the configuration variant for this installation and keeps the choice in the stored
 * settings. Select returns the stored name when there is a usable one; otherwise Draw makes a
 * random choice by weight from the list that LoadVariantData reads. Failures return an empty
 * result and leave their reason in m_lastError through Fail, so callers check the error as well as
 * the name. The two GetAllVariants methods read the same list without drawing or storing.
 */
#include "qmodules/config/OfflineVariantSelector.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/storage/StoredSettings.h"

namespace qmodules::config {
namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Quoted(const std::string& resourcePath, const std::string& file) {
    return "\"" + resourcePath + "\"" + (file.empty() ? std::string() : " (" + file + ")");
}

}  // namespace

OfflineVariantSelector::OfflineVariantSelector(const GeneratedFileSettings& fileSettings, ConfigSources sources)
    : m_fileSettings(fileSettings), m_sources(std::move(sources)) {}

// Replaces an earlier error; only the latest one is kept.
void OfflineVariantSelector::Fail(ConfigLoadFailure failure, const std::string& resourcePath, const std::string& reason,
                                  ConfigTextError textError) {
    ConfigLoadError error;
    error.failure = failure;
    error.resourcePath = resourcePath;
    error.file = m_sources.FileOf(resourcePath);
    error.message =
        "Cannot load the configuration: the variant list " + Quoted(resourcePath, error.file) + " " + reason;
    error.textError = std::move(textError);
    m_lastError = std::move(error);
}

std::string OfflineVariantSelector::Select() {
    // Both results are cleared first, so a selector used twice does not report the outcome of its
    // former call.
    m_lastError.reset();
    m_selectedStoredVariant = false;
    engine::StoredSettings& store = m_sources.Store();
    // A blank or non-text value under the key names no variant; keeping it would stop every
    // later start, so it is drawn again (and replaced) instead.
    if (store.HasKey(STORED_SETTINGS_KEY) && IsBlank(store.GetString(STORED_SETTINGS_KEY))) {
        engine::log::Warn("Stored configuration variant under '{}' is empty; drawing a new one", STORED_SETTINGS_KEY);
    }
    // Read, drawn and stored in one go: two starts on a fresh data folder play the same variant.
    const auto got = store.GetOrCreateString(
        STORED_SETTINGS_KEY, [](std::string_view stored) { return !IsBlank(stored); }, [this] { return Draw(); });
    // When Draw gives nothing it has already recorded why, so no further error is set here.
    if (!got.value) return {};
    // Only a name that was already in the store sets the flag; a fresh draw leaves it false, which
    // lets the loader tell an outdated stored choice from a bad list.
    if (!got.created) {
        m_selectedStoredVariant = true;
        return *got.value;
    }
    if (!got.saved) {
        engine::log::Warn("Configuration variant '{}' could not be saved; the next start draws again", *got.value);
    }
    // A list entry may itself have a blank name. Such a result is reported as a failure, and if it
    // was stored, the blank check lets the next start draw again.
    if (IsBlank(*got.value)) {
        Fail(ConfigLoadFailure::EmptyDraw, GeneratedFileSettings::GetResourcePath(m_fileSettings.m_variantName),
             "gave a variant without a name");
    }
    return *got.value;
}

// Picks an entry with a chance in proportion to its weight. With A at 1 and B at 3 the sum is 4: a
// draw of 0.5 is below the running total 1 and gives A, while 1.0 is not, and gives B at total 4.
std::optional<std::string> OfflineVariantSelector::Draw() {
    std::optional<BaseVariantData> data = LoadVariantData();
    if (!data) return std::nullopt;

    // Added up in the same order as the running total below, so rounding affects both alike.
    float sum = 0.0f;
    for (const BaseVariant& entry : data->Variants) sum += entry.weight;
    const float r = m_sources.Draw(0.0f, sum);
    float total = 0.0f;
    for (const BaseVariant& entry : data->Variants) {
        total += entry.weight;
        // The comparison is strict, so an entry of weight 0 does not raise the total and cannot be
        // picked. If all weights are 0, a draw of 0 matches nothing and ends in the EmptyDraw
        // error below.
        if (r < total) return entry.variant;
    }

    const std::string resourcePath = GeneratedFileSettings::GetResourcePath(m_fileSettings.m_variantName);
    if (data->Variants.empty()) {
        Fail(ConfigLoadFailure::EmptyDraw, resourcePath, "lists no variant");
    } else {
        Fail(ConfigLoadFailure::EmptyDraw, resourcePath,
             "gave no variant: the weights of its " + std::to_string(data->Variants.size()) + " variants add up to " +
                 std::to_string(sum));
    }
    return std::nullopt;
}

// Returns the list only if it was read without one issue; a partly readable list counts as
// unreadable, so no draw is made from incomplete weights.
std::optional<BaseVariantData> OfflineVariantSelector::LoadVariantData() {
    const std::string resourcePath = GeneratedFileSettings::GetResourcePath(m_fileSettings.m_variantName);
    std::optional<std::string> text = m_sources.LoadText(resourcePath);
    if (!text) {
        Fail(ConfigLoadFailure::MissingVariantList, resourcePath, "does not exist");
        return std::nullopt;
    }
    ConfigTextError error;
    nlohmann::json json;
    if (auto syntax = ParseJsonText(*text, json)) {
        error.syntax = std::move(syntax);
    } else {
        ConfigReadContext context;
        BaseVariantData data;
        if (json.is_object()) {
            JsonObjectReader reader(json, context);
            data.ReadJson(reader);
        } else {
            context.AddIssue({}, "the variant list must be one JSON object, found " + detail::Describe(json));
        }
        if (context.issues.empty()) return data;
        error.issues = std::move(context.issues);
    }
    // Built in its own statement: inside the call, the move of error could take place before
    // Describe() reads it.
    const std::string reason = "cannot be read: " + error.Describe();
    Fail(ConfigLoadFailure::UnreadableVariantList, resourcePath, reason, std::move(error));
    return std::nullopt;
}

// An unreadable list gives an empty result too; m_lastError then tells it from a list without
// entries.
std::vector<std::string> OfflineVariantSelector::GetAllVariants() {
    std::vector<std::string> names;
    if (auto data = LoadVariantData()) {
        for (const BaseVariant& entry : data->Variants) names.push_back(entry.variant);
    }
    return names;
}

// Names A and B give "A|B"; no names give an empty string.
std::string OfflineVariantSelector::GetAllVariantsInString() {
    std::string joined;
    for (const std::string& name : GetAllVariants()) {
        if (!joined.empty()) joined += '|';
        joined += name;
    }
    return joined;
}

}  // namespace qmodules::config
