#pragma once
// Parses a configuration text into a root of type T, reports it and hands it on.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"
#include "qmodules/config/ConfigDataReader.h"
#include "qmodules/config/GameConfigurationTracker.h"
#include "qmodules/config/IGenericServerDataParser.h"

namespace qmodules::config {

template <typename T>
class EngineJsonDataParser : public IGenericServerDataParser {
public:
    /// Receives the parsed root, which is then the current configuration (as long as it lives).
    using OnLoaded = std::function<void(std::unique_ptr<T>)>;

    EngineJsonDataParser(OnLoaded onLoaded, std::shared_ptr<GameConfigurationTracker> tracker)
        : m_onLoaded(std::move(onLoaded)), m_tracker(std::move(tracker)) {}

    /// Parses the text (the root becomes current), reports its `variant` to the tracker, then
    /// calls the callback. A text with any problem, or one that names no variant (some other
    /// JSON object), is logged and changes nothing; the answer is then false.
    bool ParseAndReport(std::string_view configJson) override {
        ConfigTextError error;
        auto root = ReadConfigData<T>(configJson, &error);
        if (root && root->variant.empty()) {
            root.reset();
            ConfigReadIssue issue;
            issue.field = "variant";
            issue.message = "not a configuration: it names no variant";
            error.issues.push_back(std::move(issue));
        }
        if (!root) {
            engine::log::Error("Configuration text not used: {}", error.Describe());
            m_lastError = std::move(error);
            return false;
        }
        m_lastError.reset();
        if (m_tracker) m_tracker->SetCurrentConfig(root->variant);
        if (m_onLoaded) m_onLoaded(std::move(root));
        return true;
    }

    /// Problems of the last text that was not used.
    const std::optional<ConfigTextError>& LastError() const { return m_lastError; }

private:
    const OnLoaded m_onLoaded;
    const std::shared_ptr<GameConfigurationTracker> m_tracker;
    std::optional<ConfigTextError> m_lastError;
};

}  // namespace qmodules::config
