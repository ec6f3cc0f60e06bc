/*
 * Fetches the configuration from a server before the game starts, blocking the caller until
 * loading ends or a time bound passes. The address is checked first, then the stored server
 * settings are read and their host replaced, and a temporary headless engine runs frames so that
 * the loader can work. The result carries either a configuration with its source or an error text
 * for the user.
 */
#include "game/config/RemoteConfigLoading.h"

#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "qmodules/config/EngineWebRequestHelper.h"

namespace game {

using qmodules::config::EServerType;
using qmodules::config::QuorvConfigServerDataLoader;

RemoteConfigResult LoadRemoteConfig(const std::string& serverUrl) {
    RemoteConfigResult result;
    if (!qmodules::config::IsAcceptedServerHost(serverUrl)) {
        result.error =
            "Cannot start: --config-server takes an https:// address (http:// only for this machine), got '" +
            serverUrl + "'";
        return result;
    }
    std::string error;
    auto settings = qmodules::config::LoadQuorvConfigServerSettings(CONFIG_SERVER_SETTINGS_PATH, &error);
    if (!settings) {
        result.error = "Cannot start: the configuration server settings cannot be read: " + error;
        return result;
    }
    // Only the host of the selected server type is replaced; the other one keeps the value from
    // the settings file.
    if (settings->selectedServerType == EServerType::PRODUCTION) {
        settings->productionServerHost = serverUrl;
    } else {
        settings->developmentServerHost = serverUrl;
    }

    bool failed = false;
    {
        // The requests run in frame routines: frames of an engine of its own, before the game's
        // first; nothing is drawn meanwhile. The time limits are the loader's, on the wall
        // clock; this bound only guards against a loading that never ends.
        engine::Application loading(std::make_unique<engine::HeadlessBackend>());
        // Declared after the engine, so it is destroyed before it. Its callbacks write to failed
        // and result by reference, and both outlive this block.
        QuorvConfigServerDataLoader loader;
        loader.m_configServerSettings = std::make_shared<qmodules::config::QuorvConfigServerSettings>(*settings);
        loader.OnConfigDataLoadError = [&failed] { failed = true; };
        loader.LoadAsync<game::ConfigData>(
            [&result](std::unique_ptr<game::ConfigData> config) { result.configData = std::move(config); });
        // In seconds: with a request timeout of 10 and a configuration timeout of 20, the bound is
        // 10 * 2 + 20 + 5 = 45.
        const double bound = settings->requestTimeout * 2.0 + settings->configRequestTimeout + 5.0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(bound);
        // Frames go on after the loader has finished for as long as a routine runner is present,
        // and the bound ends that wait too.
        while ((loader.IsLoading() || qmodules::config::EngineWebRequestHelper::routineRunner()) &&
               std::chrono::steady_clock::now() < until) {
            loading.RunFrame();
            // The short sleep keeps the wait from occupying a whole core; once loading is done,
            // the remaining frames run without it.
            if (loader.IsLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        result.source = loader.LastSource();
        // The version is taken from the loader's server or cache value to match the source. For
        // any other source it stays empty, and the log line below then leaves it out.
        if (result.source == qmodules::config::ConfigDataSource::Server) result.dataVersion = loader.dataVersion();
        if (result.source == qmodules::config::ConfigDataSource::Cache) {
            result.dataVersion = loader.cachedDataVersion();
        }
    }
    // The game starts at time 0, as it does without a server.
    engine::Time::Reset();

    // The configuration itself decides success. The failed flag only picks the message: set means
    // the loader reported an error, unset is reported as no answer in time.
    if (!result.configData) {
        result.error = failed ? "Cannot start: no configuration from the server, its cache or the packaged default"
                              : "Cannot start: the configuration server did not answer in time";
        return result;
    }
    engine::log::Info("Configuration variant '{}' came from {}{}", result.configData->variant,
                      qmodules::config::ToString(result.source),
                      result.dataVersion.empty() ? std::string() : " (data version " + result.dataVersion + ")");
    return result;
}

}  // namespace game
