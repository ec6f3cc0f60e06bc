/*
 * Loads the configuration from a server, with the cached last download and the packaged default as
 * fallbacks. The order of calls is Prepare, then StartLogin; the login yields a client id and a
 * data version, and LoadConfigData compares that version with the cached one to choose between
 * cache and download. Texts from all three sources go through Deliver, which hands them to the one
 * parser given to Prepare. m_generation numbers the loadings, so late answers to an earlier one
 * are ignored. When no source works, Fail calls OnConfigDataLoadError.
 */
#include "qmodules/config/QuorvConfigServerDataLoader.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/config/EngineWebRequestHelper.h"

namespace qmodules::config {

using engine::net::HttpResult;
using engine::net::PercentEncode;
using engine::net::WebRequest;

const char* ToString(ConfigDataSource source) {
    switch (source) {
        case ConfigDataSource::None:
            return "none";
        case ConfigDataSource::Server:
            return "the configuration server";
        case ConfigDataSource::Cache:
            return "the cache of the last download";
        case ConfigDataSource::PackagedDefault:
            return "the packaged default";
    }
    // Reached only by a value outside the enumeration; the switch has no default label, so a
    // compiler can warn about a case left out.
    return "?";
}

QuorvConfigServerDataLoader::QuorvConfigServerDataLoader()
    : m_configServerSettings(std::make_shared<QuorvConfigServerSettings>()),
      m_fileSettings(std::make_shared<GeneratedFileSettings>()) {
    m_tracker = std::make_shared<GameConfigurationTracker>();
}

QuorvConfigServerDataLoader::~QuorvConfigServerDataLoader() = default;

// A version set on the loader takes precedence over the platform's.
std::string QuorvConfigServerDataLoader::ApplicationVersion() const {
    return applicationVersion.empty() ? engine::Platform::ApplicationVersion() : applicationVersion;
}

// Starts a new loading and makes the answers still under way for the former one stale. It must run
// before StartLogin, which captures the new generation.
void QuorvConfigServerDataLoader::Prepare(std::unique_ptr<IGenericServerDataParser> parser) {
    ++m_generation;
    m_loading = false;
    m_lastSource = ConfigDataSource::None;
    // Read once per loading; LoadConfigData compares this copy with the server's version later.
    m_cachedDataVersion = sources.Store().GetString(CACHED_DATA_VERSION_KEY);
    m_dataParser = std::move(parser);
    // The old controller is parked, not destroyed: a delivery's call-back can start a new loading
    // while that controller is still running the call that led here. It is kept until the next
    // Prepare.
    m_retiredLoginController = std::move(m_loginController);
}

void QuorvConfigServerDataLoader::StartLogin() {
    // Set before Initialize, which can report an unusable address before it returns; FallBack gets
    // to Fail only while m_loading is true.
    m_loading = true;
    m_loginController = std::make_unique<QuorvConfigServerLoginController>(sources.Store(), ApplicationVersion());
    const std::uint64_t generation = m_generation;
    // Settings are copied: a loading keeps the ones it started with.
    auto settings = std::make_shared<const QuorvConfigServerSettings>(
        m_configServerSettings ? *m_configServerSettings : QuorvConfigServerSettings{});
    // Capturing this is enough here, because the loader owns the controller; the generation check
    // drops answers meant for an earlier loading.
    m_loginController->Initialize(
        std::move(settings),
        [this, generation](const std::string& clientId, const std::string& dataVersion) {
            if (generation == m_generation) HandleLogin(clientId, dataVersion);
        },
        [this, generation](long code, const std::string& message) {
            if (generation == m_generation) HandleLoginError(code, message);
        });
}

void QuorvConfigServerDataLoader::HandleLogin(const std::string& clientId, const std::string& dataVersion) {
    m_clientId = clientId;
    m_dataVersion = dataVersion;
    LoadConfigData();
}

void QuorvConfigServerDataLoader::HandleLoginError(long code, const std::string& message) {
    engine::log::Warn("configuration server: login failed ({}): {}", code, message);
    FallBack();
}

// For example, cached "1.4" and server "1.5" lead to a download, while "1.5" on both sides uses
// the cache. An empty cached version always leads to a download, since the login accepts no empty
// data version.
void QuorvConfigServerDataLoader::LoadConfigData() {
    if (m_cachedDataVersion != m_dataVersion) return LoadConfigFromServer();
    // Equal versions: the cache, or the packaged default when there is no cache.
    if (TryLoadCachedConfig()) return;
    // Neither the cache nor the packaged default could be used, so the server is asked although
    // the versions match.
    if (m_loading) LoadConfigFromServer();
}

// Values are percent-encoded because they may hold characters with a meaning in a query: a data
// version may contain '+', which many servers would read as a space.
std::string QuorvConfigServerDataLoader::ConfigUrl(const std::string& base) const {
    const std::string appId = m_configServerSettings ? m_configServerSettings->selectedServerAppId : std::string();
    return base + "/config?coordinate.appId=" + PercentEncode(appId) +
           "&protocolVersion=2.0&coordinate.appVersion=" + PercentEncode(ApplicationVersion()) +
           "&coordinate.dataVersion=" + PercentEncode(m_dataVersion) +
           "&coordinate.clientId=" + PercentEncode(m_clientId);
}

void QuorvConfigServerDataLoader::LoadConfigFromServer() {
    const QuorvConfigServerSettings settings =
        m_configServerSettings ? *m_configServerSettings : QuorvConfigServerSettings{};
    auto base = settings.GetServerUrl(settings.selectedServerType);
    // Without a usable address no request is made, and the loading goes on with the local sources.
    if (!base) return FallBack();
    auto request = WebRequest::Get(ConfigUrl(*base));
    request->timeout = settings.configRequestTimeout;
    // Negative limits become 0 before the cast; -1 would otherwise wrap to the largest size_t and
    // lift the limit.
    request->maxResponseBytes = static_cast<std::size_t>(std::max<std::int64_t>(settings.maxConfigBytes, 0));
    request->extraCaFile = settings.extraCaFile;
    const std::uint64_t generation = m_generation;
    EngineWebRequestHelper::StartWebRequest(std::move(request), [this, alive = std::weak_ptr<bool>(m_alive),
                                                                 generation](std::unique_ptr<WebRequest>& done) {
        // The alive check must come first: once the loader is gone, even reading m_generation
        // would touch freed memory.
        if (!alive.lock() || generation != m_generation) return;
        OnGameConfig(*done);
    });
}

void QuorvConfigServerDataLoader::OnGameConfig(const WebRequest& request) {
    if (request.Result() != HttpResult::Success) {
        engine::log::Warn("configuration server: the download failed: {}", request.Error());
        return FallBack();
    }
    // Both are copied because the call-back run by Deliver may start another loading, which
    // changes the members.
    const std::uint64_t generation = m_generation;
    const std::string dataVersion = m_dataVersion;
    // Taken before the delivery: its call-back may destroy this loader.
    engine::StoredSettings& store = sources.Store();
    // Only a text that is a configuration is kept: a bad one would otherwise come back from the
    // cache on every start, since the versions then match.
    if (!Deliver(request.Text(), ConfigDataSource::Server)) {
        engine::log::Warn("configuration server: the downloaded configuration (data version {}) is not usable",
                          dataVersion);
        // If the failed delivery has brought a new loading, falling back is no longer this one's
        // business.
        if (generation == m_generation) FallBack();
        return;
    }
    // From a successful delivery on, only locals and the request are used, since the loader may be
    // gone. Text and version are stored together, so the version describes the text beside it.
    store.SetString(CACHED_GAME_CONFIG_KEY, request.Text());
    store.SetString(CACHED_DATA_VERSION_KEY, dataVersion);
    store.Save();
}

void QuorvConfigServerDataLoader::FallBack() {
    if (TryLoadCachedConfig()) return;
    if (m_loading) Fail();
}

// Tries the cache and then the packaged default. True means that the current loading needs nothing
// more from the caller.
bool QuorvConfigServerDataLoader::TryLoadCachedConfig() {
    engine::StoredSettings& store = sources.Store();
    if (store.HasKey(CACHED_GAME_CONFIG_KEY)) {
        const std::uint64_t generation = m_generation;
        if (Deliver(store.GetString(CACHED_GAME_CONFIG_KEY), ConfigDataSource::Cache)) return true;
        // The call-back has started a new loading. Reporting true keeps the old one from trying
        // further sources or forgetting the cache.
        if (generation != m_generation) return true;
        // A cached text that cannot be used is dropped, so the next loading downloads again.
        engine::log::Warn("configuration server: the cached configuration is not usable; it is forgotten");
        store.DeleteKey(CACHED_GAME_CONFIG_KEY);
        store.DeleteKey(CACHED_DATA_VERSION_KEY);
        store.Save();
        // The copy in memory must go with the stored keys, or it would still claim a cached
        // version.
        m_cachedDataVersion.clear();
    }
    return TryLoadDefaultConfig();
}

// Uses the plain config name without a variant, so no draw takes place here.
bool QuorvConfigServerDataLoader::TryLoadDefaultConfig() {
    const GeneratedFileSettings defaults;
    const GeneratedFileSettings& files = m_fileSettings ? *m_fileSettings : defaults;
    const std::string path = GeneratedFileSettings::GetResourcePath(files.m_configName);
    std::optional<std::string> text = sources.LoadText(path);
    if (!text) return false;
    std::string released = std::move(*text);
    text.reset();
    return Deliver(released, ConfigDataSource::PackagedDefault);
}

// Gives the text to the parser and returns whether it was accepted. A successful parse uses the
// parser up; after a failure it is put back, so the next source can be tried with it. After a true
// result callers must not touch members, because the call-back may have destroyed the loader.
bool QuorvConfigServerDataLoader::Deliver(std::string_view text, ConfigDataSource source) {
    if (!m_dataParser) return false;
    // The parser is held here while it runs: the caller's call-back may start another loading,
    // which brings its own parser.
    auto parser = std::move(m_dataParser);
    const std::uint64_t generation = m_generation;
    // The loading is marked as finished before the parser runs, so a call-back already sees the
    // loader idle and the right source.
    const bool wasLoading = m_loading;
    m_loading = false;
    m_lastSource = source;
    if (parser->ParseAndReport(text)) {
        engine::log::Info("configuration: loaded from {}", ToString(source));
        return true;
    }
    // Restored only within the same loading; otherwise the old parser and flags would overwrite
    // those of the new one.
    if (generation == m_generation) {
        m_dataParser = std::move(parser);
        m_loading = wasLoading;
        m_lastSource = ConfigDataSource::None;
    }
    return false;
}

void QuorvConfigServerDataLoader::Fail() {
    m_loading = false;
    m_lastSource = ConfigDataSource::None;
    engine::log::Error("configuration: none could be loaded (server, cache and packaged default all failed)");
    // Called last, after the state is reset, so the handler may start a new loading.
    if (OnConfigDataLoadError) OnConfigDataLoadError();
}

// Removes text and version together. Call it before Prepare, which copies the stored version into
// m_cachedDataVersion.
void QuorvConfigServerDataLoader::ClearConfigCache() {
    engine::StoredSettings& store = sources.Store();
    store.DeleteKey(CACHED_GAME_CONFIG_KEY);
    store.DeleteKey(CACHED_DATA_VERSION_KEY);
    store.Save();
}

// Without an earlier login a controller is made just for this call; StartLogin replaces it with
// its own.
void QuorvConfigServerDataLoader::ClearUserCache() {
    if (!m_loginController) {
        m_loginController = std::make_unique<QuorvConfigServerLoginController>(sources.Store(), ApplicationVersion());
    }
    m_loginController->ClearUserCache();
}

bool QuorvConfigServerDataLoader::IsValid(std::vector<std::string>& errors) const {
    // Only errors added here count; the detailed messages go to a list that is dropped.
    const std::size_t before = errors.size();
    std::vector<std::string> ignored;
    if (!m_configServerSettings || !m_configServerSettings->IsValid(ignored)) {
        errors.emplace_back("Invalid Config Server Settings");
    }
    if (!m_fileSettings || !m_fileSettings->IsValid(ignored)) errors.emplace_back("Invalid File settings");
    return errors.size() == before;
}

// For both settings, a missing key keeps the current object, null removes it, and another value
// replaces it with a newly filled one. Removed settings fail IsValid, while the loading code uses
// defaults in their place.
void QuorvConfigServerDataLoader::ReadJson(JsonObjectReader& reader) {
    if (reader.Has("m_configServerSettings")) {
        if (reader.object().at("m_configServerSettings").is_null()) {
            m_configServerSettings.reset();
        } else {
            auto settings = std::make_shared<QuorvConfigServerSettings>();
            reader.Read("m_configServerSettings", *settings);
            m_configServerSettings = std::move(settings);
        }
    }
    if (reader.Has("m_fileSettings")) {
        if (reader.object().at("m_fileSettings").is_null()) {
            m_fileSettings.reset();
        } else {
            auto settings = std::make_shared<GeneratedFileSettings>();
            reader.Read("m_fileSettings", *settings);
            m_fileSettings = std::move(settings);
        }
    }
    if (reader.Has("m_tracker") && reader.object().at("m_tracker").is_null()) m_tracker.reset();
}

}  // namespace qmodules::config
