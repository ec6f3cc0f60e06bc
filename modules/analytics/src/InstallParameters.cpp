/*
 * Gathers where an install came from and turns it into event properties. The first attribution is
 * kept for good in m_adjustInit, while m_adjustAct follows the latest one. Events can wait on
 * m_canBeSentCompletion, which is completed by the first attribution, by Timeout or by reading
 * back a record that already has one. Populate adds nothing until an attribution has arrived, and
 * then prefers stored AppsFlyer conversion data to the general campaign keys it would otherwise
 * derive from m_adjustInit.
 */
#include "qmodules/analytics/InstallParameters.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/storage/StoredSettings.h"
#include "qmodules/analytics/TrackEventCacheDataQueue.h"

namespace qmodules::analytics {
namespace {

constexpr std::string_view CONVERSION_DATA_KEY = "Analytics_Conversion_Data";

// The first name that holds an array wins and replaces the old contents; if none does, the target
// is left alone. Items that are not strings are dropped, which can leave the key and value lists
// with different lengths, a case AppsFlyerConversionData::Populate checks for.
bool ReadTexts(const nlohmann::json& object, std::initializer_list<const char*> names, std::vector<std::string>& into) {
    for (const char* name : names) {
        auto it = object.find(name);
        if (it == object.end() || !it->is_array()) continue;
        into.clear();
        for (const auto& item : *it) {
            if (item.is_string()) into.push_back(item.get<std::string>());
        }
        return true;
    }
    return false;
}

}  // namespace

// Folds the detailed network names into one name per advertising platform, so "Google Ads Video"
// and "Google Ads Search" come out the same. The match is exact, including case, and a name not in
// the table is returned unchanged.
std::string InstallParameters::FromAdjust::NetworkNameSimplifier::Simplify(const std::string& network) {
    static const std::map<std::string, std::string_view, std::less<>> m_map = {
        {"Google Ads ACI", GOOGLE_AD_WORDS},
        {"Google Ads ACE", GOOGLE_AD_WORDS},
        {"Google Ads Pre-registration", GOOGLE_AD_WORDS},
        {"Google Ads Shopping", GOOGLE_AD_WORDS},
        {"Google Ads Search", GOOGLE_AD_WORDS},
        {"Google Ads Display", GOOGLE_AD_WORDS},
        {"Google Ads Video", GOOGLE_AD_WORDS},
        {"Facebook Installs", FACEBOOK_ADS},
        {"Off-Facebook Installs", FACEBOOK_ADS},
        {"Instagram Installs", FACEBOOK_ADS},
        {"Facebook Messenger Installs", FACEBOOK_ADS},
        {"Snapchat Audience Network", SNAPCHAT},
        {"Snapchat Installs", SNAPCHAT},
        {"Twitter Installs", TWITTER},
        {"Twitter Audience Platform", TWITTER},
    };
    auto it = m_map.find(network);
    return it != m_map.end() ? std::string(it->second) : network;
}

void InstallParameters::FromAdjust::UpdateWithAttributionData(const IAttributionData& a) {
    m_adid = a.Adid();
    m_network = a.Network();
    m_adgroup = a.Adgroup();
    m_campaign = a.Campaign();
    m_creative = a.Creative();
    m_clickLabel = a.ClickLabel();
    m_trackerName = a.TrackerName();
    m_trackerToken = a.TrackerToken();
    // Remembers whether a cost was given at all, since the amount falls back to 0.0 and could not
    // be told from a real cost of zero.
    m_haveCost = a.CostAmount().has_value();
    m_costType = a.CostType();
    m_costCurrency = a.CostCurrency();
    m_costAmount = a.CostAmount().value_or(0.0);
}

// The suffix keeps the keys of the two attribution records apart. Without it, the second one would
// repeat the keys of the first and AddUnique would throw.
void InstallParameters::FromAdjust::Populate(AnalyticsDictionary& dictionary) const {
    // "adjust_" + name + "_" + suffix, formed in place: the names are short.
    std::array<char, 64> key{};
    const auto add = [&](std::string_view name, const auto& value) {
        constexpr std::string_view PREFIX = "adjust_";
        // The 1 stands for the underscore before the suffix: "adjust_adid_init" needs 7 + 4 + 1 +
        // 4 = 16 characters. Anything over 64 takes the slower path with a heap string.
        const std::size_t length = PREFIX.size() + name.size() + 1 + m_suffix.size();
        if (length > key.size()) {
            AddUnique(dictionary, std::string(PREFIX) + std::string(name) + "_" + m_suffix, value);
            return;
        }
        char* out = std::copy(PREFIX.begin(), PREFIX.end(), key.data());
        out = std::copy(name.begin(), name.end(), out);
        *out++ = '_';
        std::copy(m_suffix.begin(), m_suffix.end(), out);
        // The view must be cut to length, because the buffer is reused: "costType" after
        // "trackerToken" leaves characters of the longer key behind it.
        AddUnique(dictionary, std::string_view(key.data(), length), value);
    };
    add("adid", m_adid);
    add("network", m_network);
    add("adgroup", m_adgroup);
    add("campaign", m_campaign);
    add("creative", m_creative);
    add("clickLabel", m_clickLabel);
    add("trackerName", m_trackerName);
    add("trackerToken", m_trackerToken);
    if (m_haveCost) {
        add("costType", m_costType);
        add("costAmount", m_costAmount);
        add("costCurrency", m_costCurrency);
    }
}

// Cost fields are written even when no cost is known. m_haveCost is stored beside them so that a
// reloaded record still leaves them out of the events, and the suffix is stored so that its keys
// stay the same.
nlohmann::ordered_json InstallParameters::FromAdjust::ToJson() const {
    nlohmann::ordered_json o;
    o["adid"] = m_adid;
    o["network"] = m_network;
    o["adgroup"] = m_adgroup;
    o["campaign"] = m_campaign;
    o["creative"] = m_creative;
    o["clickLabel"] = m_clickLabel;
    o["trackerName"] = m_trackerName;
    o["trackerToken"] = m_trackerToken;
    o["costType"] = m_costType;
    o["costAmount"] = m_costAmount;
    o["costCurrency"] = m_costCurrency;
    o["m_suffix"] = m_suffix;
    o["m_haveCost"] = m_haveCost;
    return o;
}

// Missing keys keep the current values, including the suffix given at construction.
void InstallParameters::FromAdjust::FromJson(const nlohmann::json& o) {
    const auto read = [&](const char* key, auto& field) {
        if (auto it = o.find(key); it != o.end()) it->get_to(field);
    };
    read("adid", m_adid);
    read("network", m_network);
    read("adgroup", m_adgroup);
    read("campaign", m_campaign);
    read("creative", m_creative);
    read("clickLabel", m_clickLabel);
    read("trackerName", m_trackerName);
    read("trackerToken", m_trackerToken);
    read("costType", m_costType);
    read("costAmount", m_costAmount);
    read("costCurrency", m_costCurrency);
    read("m_suffix", m_suffix);
    read("m_haveCost", m_haveCost);
}

// Blank or missing text means there is no conversion data. Otherwise exists starts as true, and a
// boolean of that name in the JSON can override it.
AppsFlyerConversionData AppsFlyerConversionData::Load() {
    AppsFlyerConversionData data;
    const std::string text = engine::StoredSettings::Default().GetString(CONVERSION_DATA_KEY);
    data.exists =
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    if (!data.exists) return data;
    // The last argument turns exceptions off: malformed text yields a discarded value, which the
    // is_object check then rejects.
    const nlohmann::json o = nlohmann::json::parse(text, nullptr, false);
    if (!o.is_object()) return data;
    ReadTexts(o, {"m_keys", "cachedConversionDataKeys", "m_cachedConversionDataKeys"}, data.m_keys);
    ReadTexts(o, {"m_values", "cachedConversionDataValues", "m_cachedConversionDataValues"}, data.m_values);
    if (auto it = o.find("exists"); it != o.end() && it->is_boolean()) data.exists = it->get<bool>();
    return data;
}

void AppsFlyerConversionData::Populate(AnalyticsDictionary& dictionary) const {
    // Keys and values are paired by position, so lists of different lengths cannot be matched up
    // and nothing is added.
    if (m_keys.size() != m_values.size() || m_keys.empty()) return;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        // Null is stored as a marker text, because the value list holds only strings. It becomes a
        // real null in the event again here.
        if (m_values[i] == STRING_NULL_VALUE) {
            AddUnique(dictionary, m_keys[i], std::monostate{});
        } else {
            AddUnique(dictionary, m_keys[i], m_values[i]);
        }
    }
}

// A copy is a record of its own: it waits for its own attribution or time-out.
InstallParameters::InstallParameters(const InstallParameters& other)
    : AUserData(other),
      m_adjustInit(other.m_adjustInit),
      m_adjustAct(other.m_adjustAct),
      m_appsFlyerConversionData(other.m_appsFlyerConversionData),
      m_haveBeenReceived(other.m_haveBeenReceived) {
    // Only the completed state is carried over, not the completion itself, so finishing one record
    // later does not release those waiting on the other.
    if (other.m_canBeSentCompletion.IsCompleted()) m_canBeSentCompletion.TrySetResult();
}

InstallParameters& InstallParameters::operator=(const InstallParameters& other) {
    if (this == &other) return *this;
    AUserData::operator=(other);
    m_adjustInit = other.m_adjustInit;
    m_adjustAct = other.m_adjustAct;
    m_appsFlyerConversionData = other.m_appsFlyerConversionData;
    m_haveBeenReceived = other.m_haveBeenReceived;
    // Replaced with a fresh one because this record may already be completed while the source is
    // still waiting.
    m_canBeSentCompletion = engine::Completion<>();
    if (other.m_canBeSentCompletion.IsCompleted()) m_canBeSentCompletion.TrySetResult();
    return *this;
}

// Lets events go without an attribution. m_haveBeenReceived stays false, so Populate still adds
// nothing, and an attribution that comes later is still recorded as the first one.
void InstallParameters::Timeout() { m_canBeSentCompletion.TrySetResult(); }

void InstallParameters::UpdateWithAttribution(const IAttributionData& attribution) {
    // With attribution A followed by B, m_adjustInit keeps A while m_adjustAct ends as B. After A
    // alone, both hold the same data.
    if (!m_haveBeenReceived) {
        m_adjustInit.UpdateWithAttributionData(attribution);
        m_haveBeenReceived = true;
        m_canBeSentCompletion.TrySetResult();
    }
    m_adjustAct.UpdateWithAttributionData(attribution);
    Save();
}

void InstallParameters::InitializeUserData() {
    // The two suffixes have to differ, as they are all that separates the keys of both records in
    // one dictionary.
    m_adjustInit = FromAdjust("init");
    m_adjustAct = FromAdjust("act");
    m_appsFlyerConversionData = AppsFlyerConversionData::Load();
}

void InstallParameters::Populate(AnalyticsDictionary& dictionary) const {
    if (!m_haveBeenReceived) return;
    m_adjustInit.Populate(dictionary);
    m_adjustAct.Populate(dictionary);
    // Leaving early keeps the general keys below out. Conversion data brings keys of its own, and
    // one such as "campaign" would otherwise be added twice and throw.
    if (m_appsFlyerConversionData.exists) {
        m_appsFlyerConversionData.Populate(dictionary);
        return;
    }
    // Taken from the first attribution, so these keys do not change when a later one arrives. The
    // ad group is given under two keys, "af_siteid" and "adset".
    AddUnique(dictionary, "media_source", FromAdjust::NetworkNameSimplifier::Simplify(m_adjustInit.network()));
    AddUnique(dictionary, "campaign", m_adjustInit.campaign());
    AddUnique(dictionary, "af_siteid", m_adjustInit.adgroup());
    AddUnique(dictionary, "adset", m_adjustInit.adgroup());
    AddUnique(dictionary, "af_ad", m_adjustInit.creative());
}

void InstallParameters::WriteFields(nlohmann::ordered_json& o) const {
    o["m_adjustInit"] = m_adjustInit.ToJson();
    o["m_adjustAct"] = m_adjustAct.ToJson();
    nlohmann::ordered_json conversion;
    conversion["m_keys"] = m_appsFlyerConversionData.m_keys;
    conversion["m_values"] = m_appsFlyerConversionData.m_values;
    conversion["exists"] = m_appsFlyerConversionData.exists;
    o["m_appsFlyerConversionData"] = std::move(conversion);
    o["m_haveBeenReceived"] = m_haveBeenReceived;
}

// A section that is missing or is not an object leaves that part as it was, so values set by
// InitializeUserData remain.
void InstallParameters::ReadFields(const nlohmann::json& o) {
    if (auto it = o.find("m_adjustInit"); it != o.end() && it->is_object()) m_adjustInit.FromJson(*it);
    if (auto it = o.find("m_adjustAct"); it != o.end() && it->is_object()) m_adjustAct.FromJson(*it);
    if (auto it = o.find("m_appsFlyerConversionData"); it != o.end() && it->is_object()) {
        // Accepts the same alternative key names as Load, though WriteFields writes only the first
        // of them.
        ReadTexts(*it, {"m_keys", "cachedConversionDataKeys", "m_cachedConversionDataKeys"},
                  m_appsFlyerConversionData.m_keys);
        ReadTexts(*it, {"m_values", "cachedConversionDataValues", "m_cachedConversionDataValues"},
                  m_appsFlyerConversionData.m_values);
        if (auto e = it->find("exists"); e != it->end()) e->get_to(m_appsFlyerConversionData.exists);
    }
    if (auto it = o.find("m_haveBeenReceived"); it != o.end()) it->get_to(m_haveBeenReceived);
    // After reading: a known attribution lets events flow at once.
    if (m_haveBeenReceived) m_canBeSentCompletion.TrySetResult();
}

}  // namespace qmodules::analytics
