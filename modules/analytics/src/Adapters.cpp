#include "qmodules/analytics/Adapters.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"

namespace qmodules::analytics {

void AmplitudeAdapterEnabled::TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData,
                                         const AnalyticsDictionary& userData) {
    m_sink.Deliver("amplitude", eventName, &eventData, &userData);
}

void AmplitudeAdapterEnabled::TrackRevenue(const std::string& itemId, std::int32_t quantity, float priceInUSD) {
    m_revenue.clear();
    m_revenue["productId"] = itemId;
    m_revenue["quantity"] = std::int64_t{quantity};
    m_revenue["price"] = static_cast<double>(priceInUSD);
    m_sink.Deliver("amplitude", "revenue_amount", &m_revenue, nullptr);
}

void FirebaseAdapterEnabled::TrackEvent(const std::string& eventName, const AnalyticsDictionary&) {
    if (m_hasDependenciesOk.has_value()) return;
    if (m_eventsToTrack.size() >= MAX_CACHED_EVENTS) {
        if (!m_reportedDrop) {
            m_reportedDrop = true;
            engine::log::Warn("analytics: Firebase is not ready; event names after the first {} are dropped ({})",
                              MAX_CACHED_EVENTS, eventName);
        }
        return;
    }
    m_eventsToTrack.push_back({eventName});
}

std::string FirebaseAdapterEnabled::FirebaseParamNameProblem(const std::string& name) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isLetterOrDigit = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); };
    const bool lengthOk = !name.empty() && name.size() <= 39;
    const bool hasAlnum = std::any_of(name.begin(), name.end(), isLetterOrDigit);
    const bool firstOk = !name.empty() && isLetter(name.front());
    if (lengthOk && hasAlnum && firstOk) return {};
    std::string reason = name + " doesn't match Firebase Parameters rule!\n - ";
    if (!name.empty() && !firstOk) return reason + "First character (" + name.front() + ") must match [a-zA-Z] rule";
    if (!name.empty() && !hasAlnum) return reason + "Must match [a-zA-Z0-9] rule";
    return reason + "Length has to be between 1 and 40";
}

void FirebaseAdapterEnabled::ValidateFirebaseParamName(const std::string& paramName) {
    if (auto problem = FirebaseParamNameProblem(paramName); !problem.empty()) engine::log::Error("{}", problem);
}

}  // namespace qmodules::analytics
