#include "qmodules/analytics/AdjustAdapter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/async/Delay.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/analytics/AnalyticsModuleTracker.h"
#include "qmodules/analytics/EProgressionEvent.h"
#include "qmodules/analytics/TrackEventCacheDataQueue.h"

namespace qmodules::analytics {
namespace {

bool IsProgressionEvent(const std::string& name) {
    for (auto event : {EProgressionEvent::D3PROGRESSION_TOP_5, EProgressionEvent::D3PROGRESSION_TOP_20,
                       EProgressionEvent::D3PROGRESSION_TOP_50}) {
        if (name == ToString(event)) return true;
    }
    return false;
}

AdjustConfig::Environment MapEnvironment(EnvironmentType environment) {
    switch (environment) {
        case EnvironmentType::Development:
            return AdjustConfig::Environment::Sandbox;
        case EnvironmentType::Production:
            return AdjustConfig::Environment::Production;
    }
    throw std::out_of_range("adjustEnvironment " + std::to_string(static_cast<int>(environment)));
}

AdjustConfig::LogLevel MapLogLevel(LogLevel level) {
    const int value = static_cast<int>(level);
    if (value < 0 || value > 6) throw std::out_of_range("adjustLogLevel " + std::to_string(value));
    return static_cast<AdjustConfig::LogLevel>(value + 1);
}

}  // namespace

std::string JsonListUtility::ToJson(const std::vector<std::string>& list) {
    return nlohmann::json{{"list", list}}.dump();
}

std::vector<std::string> JsonListUtility::FromJson(const std::string& json) {
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    std::vector<std::string> list;
    if (!document.is_object()) return list;
    auto it = document.find("list");
    if (it == document.end() || !it->is_array()) return list;
    for (const auto& item : *it) {
        if (item.is_string()) list.push_back(item.get<std::string>());
    }
    return list;
}

AdjustAdapterEnabled::AdjustAdapterEnabled(const AnalyticsModuleSettings& settings,
                                           AnalyticsModuleTracker& analyticsTracker,
                                           OnAttributionChanged onAttributionChanged, IAdjustLibrary& library)
    : m_settings(settings),
      m_analyticsTracker(analyticsTracker),
      m_onAttributionChanged(std::move(onAttributionChanged)),
      m_library(library) {
    m_progressionEventsTracked =
        JsonListUtility::FromJson(engine::StoredSettings::Default().GetString(PROGRESSION_EVENTS_TRACKED_KEY, "{}"));
}

void AdjustAdapterEnabled::Initialize(InstallParameters& installParameters) {
    AdjustConfig config;
    config.appToken = m_settings.adjustAndroidAppToken;
    config.environment = MapEnvironment(m_settings.adjustEnvironment);
    config.logLevel = MapLogLevel(m_settings.adjustLogLevel);

    m_listener = SynchronizeAttributionChangedWithMainThread();
    m_listener.Start();
    m_timeout = CheckForAttributionTimeout(installParameters);
    m_timeout.Start();

    // The library reports on its own threads: each report is handed to the main thread before
    // anything of the module is touched, and dropped there if the adapter is gone.
    std::weak_ptr<bool> alive = m_alive;
    config.attributionChanged = [this, alive](AttributionRecord attribution) {
        engine::MainThread::Post([this, alive, attribution = std::move(attribution)]() mutable {
            if (alive.lock()) AttributionChangedDelegate(std::move(attribution));
        });
    };
    config.deferredDeeplink = [this, alive](std::string link) {
        engine::MainThread::Post([this, alive, link = std::move(link)] {
            if (alive.lock() && DeferredDeeplinkReceived) DeferredDeeplinkReceived(link);
        });
    };
    m_library.Start(std::move(config));
}

void AdjustAdapterEnabled::AttributionChangedDelegate(AttributionRecord attribution) {
    if (!m_attributionChangedCompletion.TrySetResult(std::move(attribution))) {
        engine::log::Info("analytics: an attribution arrived while the last one was still being handled; dropped");
    }
}

engine::Task<void> AdjustAdapterEnabled::SynchronizeAttributionChangedWithMainThread() {
    for (;;) {
        m_attributionChangedCompletion = engine::Completion<AttributionRecord>();
        AttributionRecord attribution = co_await m_attributionChangedCompletion;
        const int delayMs = static_cast<int>(m_settings.simulateDelayForInstallParameters * 1000.0f);
        if (delayMs > 0) co_await engine::Delay{delayMs / 1000.0};
        if (m_onAttributionChanged) m_onAttributionChanged(attribution);
    }
}

engine::Task<void> AdjustAdapterEnabled::CheckForAttributionTimeout(InstallParameters& installParameters) {
    const double seconds = std::trunc(static_cast<double>(m_settings.maxWaitForInstallParameters));
    co_await engine::Delay{seconds};
    if (!m_attributionChangedCompletion.IsCompleted()) installParameters.Timeout();
}

void AdjustAdapterEnabled::TrackEvent(const std::string& eventName, const AnalyticsDictionary& parameters) {
    const bool progression = IsProgressionEvent(eventName);
    if (progression) {
        const bool tracked = std::find(m_progressionEventsTracked.begin(), m_progressionEventsTracked.end(),
                                       eventName) != m_progressionEventsTracked.end();
        if (m_analyticsTracker.daysAfterInstall() > 3 || tracked) return;
    }
    m_parameters.clear();
    for (const auto& [key, value] : parameters) {
        m_parameters.emplace_back(key, std::holds_alternative<std::monostate>(value) ? "null" : ValueText(value));
    }
    m_library.TrackEvent(eventName, m_parameters);
    if (progression) {
        m_progressionEventsTracked.push_back(eventName);
        engine::StoredSettings::Default().SetString(PROGRESSION_EVENTS_TRACKED_KEY,
                                                    JsonListUtility::ToJson(m_progressionEventsTracked));
    }
}

void AdjustAdapterEnabled::AdRevenueTracked(std::optional<double> revenue, const std::string& adRevenueNetwork,
                                            const std::string& adRevenueUnit, const std::string& adRevenuePlacement) {
    m_library.TrackAdRevenue("ironsource_sdk", revenue.value_or(0.0), "USD", adRevenueNetwork, adRevenueUnit,
                             adRevenuePlacement);
}

}  // namespace qmodules::analytics
