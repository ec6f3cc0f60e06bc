#pragma once
// An attribution library that runs here: it reports a configured attribution after a delay,
// from a thread of its own, as the real one does from its network thread.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "qmodules/analytics/AdjustAdapter.h"

namespace qmodules::analytics {

class IDeliverySink;

/// The asset (a JSON resource, "Analytics/LocalAttribution" by default):
/// {"delaySeconds": 3, "attribution": {"network": …, "campaign": …, "costAmount": 0.1, …},
///  "deeplink": ""}. Without an attribution nothing is reported, as for an installation the
/// service never attributes. Events and ad revenue go to the sink under "adjust".
class LocalAttributionSource : public IAdjustLibrary {
public:
    struct Settings {
        double delaySeconds = 3.0;
        std::optional<AttributionRecord> attribution;
        std::string deeplink;
    };

    LocalAttributionSource(Settings settings, IDeliverySink& sink);
    /// Reads the asset; a missing or broken asset is logged and nothing is reported.
    static Settings LoadSettings(std::string_view resourcePath);
    /// Stops the reporting thread (a report not yet made is not made).
    ~LocalAttributionSource() override;

    void Start(AdjustConfig config) override;
    void TrackEvent(const std::string& token,
                    const std::vector<std::pair<std::string, std::string>>& parameters) override;
    void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                        const std::string& network, const std::string& unit, const std::string& placement) override;

private:
    Settings m_settings;
    IDeliverySink& m_sink;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
};

}  // namespace qmodules::analytics
