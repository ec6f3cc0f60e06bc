#pragma once
// Loads the configuration from the configuration server, falling back to the cache and the
// packaged default whenever the network or the server fails.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qmodules/config/ADataLoader.h"
#include "qmodules/config/ConfigSources.h"
#include "qmodules/config/EngineJsonDataParser.h"
#include "qmodules/config/GeneratedFileSettings.h"
#include "qmodules/config/IGenericServerDataParser.h"
#include "qmodules/config/QuorvConfigServerLoginController.h"
#include "qmodules/config/QuorvConfigServerSettings.h"

namespace engine::net {
class WebRequest;
}

namespace qmodules::config {

/// Where a delivered configuration came from.
enum class ConfigDataSource { None, Server, Cache, PackagedDefault };
const char* ToString(ConfigDataSource source);

/// A loading ends with exactly one of: the configuration handed to the caller's call-back
/// (parsed, current, reported to the tracker), or `OnConfigDataLoadError`. It never waits on the
/// network longer than the settings' time limits. Starting another loading (or a cached or
/// default one) makes the one in flight stop: nothing of it arrives afterwards.
class QuorvConfigServerDataLoader : public ADataLoader {
public:
    /// The trailing blank is part of the key.
    static constexpr std::string_view CACHED_GAME_CONFIG_KEY = "QUORV_CACHED_GAME_CONFIG ";
    static constexpr std::string_view CACHED_DATA_VERSION_KEY = "QUORV_CACHED_DATA_VERSION";

    /// Initial settings, file settings and a fresh tracker.
    QuorvConfigServerDataLoader();
    ~QuorvConfigServerDataLoader() override;

    std::shared_ptr<QuorvConfigServerSettings> m_configServerSettings;
    std::shared_ptr<GeneratedFileSettings> m_fileSettings;
    /// Called when no configuration at all could be produced.
    std::function<void()> OnConfigDataLoadError;
    /// Packaged texts and the stored settings (the game's own unless replaced).
    ConfigSources sources;
    /// The application version sent to the server; empty for the platform's.
    std::string applicationVersion;

    template <typename T>
    using OnConfigDataLoaded = std::function<void(std::unique_ptr<T>)>;

    /// Client id, data version, then the cached or downloaded configuration (see the class).
    template <typename T>
    void LoadAsync(OnConfigDataLoaded<T> onConfigDataLoaded) {
        Prepare(MakeParser<T>(std::move(onConfigDataLoaded)));
        StartLogin();
    }
    /// The cached configuration, else the packaged default; no network. Nothing, and no error,
    /// when neither exists.
    template <typename T>
    void LoadCachedDataAsync(OnConfigDataLoaded<T> onConfigDataLoaded) {
        Prepare(MakeParser<T>(std::move(onConfigDataLoaded)));
        TryLoadCachedConfig();
    }
    /// The packaged default; no network, no error when it is missing.
    template <typename T>
    void LoadDefaultDataAsync(OnConfigDataLoaded<T> onConfigDataLoaded) {
        Prepare(MakeParser<T>(std::move(onConfigDataLoaded)));
        TryLoadDefaultConfig();
    }

    /// Forgets the cached text and its data version and writes the stored settings to disk.
    void ClearConfigCache();
    /// Forgets the client id (not written to disk at once).
    void ClearUserCache();

    /// "Invalid Config Server Settings" and "Invalid File settings" when they are missing or
    /// not valid.
    bool IsValid(std::vector<std::string>& errors) const override;

    /// Source of the last configuration delivered; None before one or after a failed loading.
    ConfigDataSource LastSource() const { return m_lastSource; }
    /// True while a loading waits on the server.
    bool IsLoading() const { return m_loading; }
    const std::string& clientId() const { return m_clientId; }
    const std::string& dataVersion() const { return m_dataVersion; }
    const std::string& cachedDataVersion() const { return m_cachedDataVersion; }

    /// URL of the configuration download, every value percent-encoded.
    std::string ConfigUrl(const std::string& base) const;

    /// Reads the authored fields of the loader asset: "m_configServerSettings",
    /// "m_fileSettings" and "m_tracker" (null leaves the loader without that part).
    void ReadJson(JsonObjectReader& reader);

private:
    template <typename T>
    std::unique_ptr<IGenericServerDataParser> MakeParser(OnConfigDataLoaded<T> onLoaded) {
        return std::make_unique<EngineJsonDataParser<T>>(std::move(onLoaded), m_tracker);
    }

    void Prepare(std::unique_ptr<IGenericServerDataParser> parser);
    void StartLogin();
    void HandleLogin(const std::string& clientId, const std::string& dataVersion);
    void HandleLoginError(long code, const std::string& message);
    void LoadConfigData();
    void LoadConfigFromServer();
    void OnGameConfig(const engine::net::WebRequest& request);
    void FallBack();
    bool TryLoadCachedConfig();
    bool TryLoadDefaultConfig();
    bool Deliver(std::string_view text, ConfigDataSource source);
    void Fail();
    std::string ApplicationVersion() const;

    std::unique_ptr<IGenericServerDataParser> m_dataParser;
    std::unique_ptr<QuorvConfigServerLoginController> m_loginController;
    // The controller of the loading before, kept until the next one: a loading may be started
    // from inside one of its call-backs.
    std::unique_ptr<QuorvConfigServerLoginController> m_retiredLoginController;
    std::string m_clientId;
    std::string m_dataVersion;
    std::string m_cachedDataVersion;
    ConfigDataSource m_lastSource = ConfigDataSource::None;
    bool m_loading = false;
    // Counts loadings; a completion that belongs to an earlier one is dropped.
    std::uint64_t m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qmodules::config
