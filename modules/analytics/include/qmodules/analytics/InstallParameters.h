#pragma once
// Where the player came from: the attribution the attribution service reports after install.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Completion.h"
#include "qmodules/analytics/AUserData.h"

namespace qmodules::analytics {

/// A read-only view of one attribution.
class IAttributionData {
public:
    virtual ~IAttributionData() = default;
    virtual std::string Adid() const = 0;
    virtual std::string Network() const = 0;
    virtual std::string Adgroup() const = 0;
    virtual std::string Campaign() const = 0;
    virtual std::string Creative() const = 0;
    virtual std::string ClickLabel() const = 0;
    virtual std::string TrackerName() const = 0;
    virtual std::string TrackerToken() const = 0;
    virtual std::string CostType() const = 0;
    virtual std::optional<double> CostAmount() const = 0;
    virtual std::string CostCurrency() const = 0;
};

/// An attribution as plain values (what the attribution library delivers, or a test).
struct AttributionRecord : IAttributionData {
    std::string adid, network, adgroup, campaign, creative, clickLabel, trackerName, trackerToken, costType;
    std::optional<double> costAmount;
    std::string costCurrency;

    std::string Adid() const override { return adid; }
    std::string Network() const override { return network; }
    std::string Adgroup() const override { return adgroup; }
    std::string Campaign() const override { return campaign; }
    std::string Creative() const override { return creative; }
    std::string ClickLabel() const override { return clickLabel; }
    std::string TrackerName() const override { return trackerName; }
    std::string TrackerToken() const override { return trackerToken; }
    std::string CostType() const override { return costType; }
    std::optional<double> CostAmount() const override { return costAmount; }
    std::string CostCurrency() const override { return costCurrency; }
};

/// Conversion data an older attribution provider left under "Analytics_Conversion_Data"; read only.
struct AppsFlyerConversionData {
    std::vector<std::string> m_keys;
    std::vector<std::string> m_values;
    bool exists = false;

    static AppsFlyerConversionData Load();
    void Populate(AnalyticsDictionary& dictionary) const;
};

class InstallParameters : public AUserData {
public:
    static constexpr std::string_view STORED_SETTINGS_KEY = "Analytics_InstallParameters";

    /// One attribution snapshot; its user properties are "adjust_<name>_<suffix>".
    class FromAdjust {
    public:
        /// Adjust network names in the other provider's media-source naming.
        struct NetworkNameSimplifier {
            static constexpr std::string_view GOOGLE_AD_WORDS = "googleadwords_int";
            static constexpr std::string_view FACEBOOK_ADS = "Facebook Ads";
            static constexpr std::string_view SNAPCHAT = "snapchat_int";
            static constexpr std::string_view TWITTER = "Twitter";
            /// The media source; a network not in the table (or none) is passed through.
            static std::string Simplify(const std::string& network);
        };

        explicit FromAdjust(std::string suffix = {}) : m_suffix(std::move(suffix)) {}

        void UpdateWithAttributionData(const IAttributionData& attribution);
        void Populate(AnalyticsDictionary& dictionary) const;
        const std::string& network() const { return m_network; }
        const std::string& campaign() const { return m_campaign; }
        const std::string& adgroup() const { return m_adgroup; }
        const std::string& creative() const { return m_creative; }

        nlohmann::ordered_json ToJson() const;
        void FromJson(const nlohmann::json& object);

    private:
        std::string m_adid, m_network, m_adgroup, m_campaign, m_creative, m_clickLabel, m_trackerName, m_trackerToken,
            m_costType;
        double m_costAmount = 0.0;
        std::string m_costCurrency;
        std::string m_suffix;
        bool m_haveCost = false;
    };

    InstallParameters() = default;
    InstallParameters(const InstallParameters& other);
    InstallParameters& operator=(const InstallParameters& other);

    bool haveBeenReceived() const { return m_haveBeenReceived; }
    bool canBeSent() const { return m_haveBeenReceived || m_canBeSentCompletion.IsCompleted(); }
    engine::Completion<> waitUntilCanBeSent() const { return m_canBeSentCompletion; }
    const FromAdjust& adjustInit() const { return m_adjustInit; }
    const FromAdjust& adjustAct() const { return m_adjustAct; }

    /// Events may flow without an attribution for the rest of this run.
    void Timeout();
    void UpdateWithAttribution(const IAttributionData& attribution);

    void InitializeUserData() override;
    bool IsValid() const override { return true; }
    void Populate(AnalyticsDictionary& dictionary) const override;

protected:
    void WriteFields(nlohmann::ordered_json& object) const override;
    void ReadFields(const nlohmann::json& object) override;

private:
    FromAdjust m_adjustInit{"init"};
    FromAdjust m_adjustAct{"act"};
    AppsFlyerConversionData m_appsFlyerConversionData;
    bool m_haveBeenReceived = false;
    engine::Completion<> m_canBeSentCompletion;
};

}  // namespace qmodules::analytics
