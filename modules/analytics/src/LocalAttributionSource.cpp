#include "qmodules/analytics/LocalAttributionSource.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "qmodules/analytics/Adapters.h"

namespace qmodules::analytics {

LocalAttributionSource::LocalAttributionSource(Settings settings, IDeliverySink& sink)
    : m_settings(std::move(settings)), m_sink(sink) {}

LocalAttributionSource::~LocalAttributionSource() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

LocalAttributionSource::Settings LocalAttributionSource::LoadSettings(std::string_view resourcePath) {
    Settings settings;
    std::string error;
    auto document = engine::Resources::LoadJson(resourcePath, &error);
    if (!document || !document->is_object()) {
        engine::log::Warn("analytics: local attribution: {}; no attribution is reported",
                          document ? std::string(resourcePath) + " is not a JSON object" : error);
        return settings;
    }
    try {
        settings.delaySeconds = document->value("delaySeconds", 3.0);
        settings.deeplink = document->value("deeplink", std::string());
        if (auto it = document->find("attribution"); it != document->end() && it->is_object()) {
            AttributionRecord a;
            const auto text = [&](const char* key, std::string& field) { field = it->value(key, std::string()); };
            text("adid", a.adid);
            text("network", a.network);
            text("adgroup", a.adgroup);
            text("campaign", a.campaign);
            text("creative", a.creative);
            text("clickLabel", a.clickLabel);
            text("trackerName", a.trackerName);
            text("trackerToken", a.trackerToken);
            text("costType", a.costType);
            text("costCurrency", a.costCurrency);
            if (auto cost = it->find("costAmount"); cost != it->end() && cost->is_number())
                a.costAmount = cost->get<double>();
            settings.attribution = std::move(a);
        }
    } catch (const nlohmann::json::exception& e) {
        engine::log::Warn("analytics: local attribution {}: {}; no attribution is reported", resourcePath, e.what());
        settings.attribution.reset();
    }
    return settings;
}

void LocalAttributionSource::Start(AdjustConfig config) {
    if (m_thread.joinable() || !m_settings.attribution) return;
    m_thread = std::thread([this, config = std::move(config)] {
        std::unique_lock lock(m_mutex);
        const auto delay = std::chrono::duration<double>(m_settings.delaySeconds);
        if (m_wake.wait_for(lock, delay, [this] { return m_stopping; })) return;
        lock.unlock();
        if (config.attributionChanged) config.attributionChanged(*m_settings.attribution);
        if (!m_settings.deeplink.empty() && config.deferredDeeplink) config.deferredDeeplink(m_settings.deeplink);
    });
}

void LocalAttributionSource::TrackEvent(const std::string& token,
                                        const std::vector<std::pair<std::string, std::string>>& parameters) {
    AnalyticsDictionary data;
    for (const auto& [key, value] : parameters) data[key] = value;
    m_sink.Deliver("adjust", token, &data, nullptr);
}

void LocalAttributionSource::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                            const std::string& network, const std::string& unit,
                                            const std::string& placement) {
    AnalyticsDictionary data{{"source", source},   {"revenue", revenue}, {"currency", currency},
                             {"network", network}, {"unit", unit},       {"placement", placement}};
    m_sink.Deliver("adjust", "ad_revenue", &data, nullptr);
}

}  // namespace qmodules::analytics
