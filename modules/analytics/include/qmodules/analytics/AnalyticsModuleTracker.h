#pragma once
// The analytics module's own tracker: sessions, launch events and the installation's record.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "qmodules/analytics/AScriptableTracker.h"
#include "qmodules/analytics/AnalyticsUserData.h"
#include "qmodules/analytics/TimeProviders.h"

namespace qmodules::analytics {

/// The session arithmetic over the tracker's record, reading time from a provider so that a
/// session can be completed at a past moment.
class AnalyticsModuleTrackerLogic {
public:
    explicit AnalyticsModuleTrackerLogic(AnalyticsUserData& userData);

    void StartSession(const ITimeProvider& timeProvider);
    void UpdateTimeSpentInGame(float deltaTime);
    void PauseSession(const ITimeProvider& timeProvider);
    double CalculateSessionTime(const ITimeProvider& timeProvider) const;
    double CalculatePauseTime(const ITimeProvider& timeProvider) const;
    double CalculateTimeSpan(const ITimeProvider& timeProvider, std::int64_t lastBinaryTime) const;
    BinaryDate GetLastPausedTime() const;
    void EndSession();
    void Save();

private:
    AnalyticsUserData& m_userData;
    float m_internalTimeSpentInGame = 0.0f;
    std::int32_t m_timeSpentInGameOnSessionStart = 0;
};

class AnalyticsModuleTracker : public AScriptableTracker<AnalyticsUserData> {
public:
    static constexpr std::string_view STORED_SETTINGS_KEY = "AnalyticsModule_User_Data";

    std::string_view storedSettingsKey() const override { return STORED_SETTINGS_KEY; }
    std::int32_t executionOrder() const override { return std::numeric_limits<std::int32_t>::min(); }

    bool hasOpenSession() { return userData().hasOpenSession; }
    std::int32_t daysAfterInstall() { return userData().daysAfterInstall; }
    const AnalyticsUserData& Record() { return userData(); }

    /// The longest pause (seconds) after which a return still continues the session.
    void SetMaxSessionPauseTime(float seconds) { m_maxSessionPauseTime = seconds; }
    /// The clock of "now"; the current universal time unless a test drives another.
    void SetClock(const ITimeProvider* clock) { m_clock = clock != nullptr ? clock : &UtcNowProvider::instance; }

    void SetIDFA_GAID(const std::string& id) { userData().idfa_gaid = id; }
    void StartSession();
    void PauseSession();
    void ResumeSession();
    void OnApplicationQuit();
    void UpdateTimeSpentInGame(float deltaTime);
    void OnInstallParametersReceived();

    void OnBeforeTrackEvent(const std::string& eventName) override;

protected:
    void Initialize() override {}

private:
    void EndPreviousSessionIfAppropriate(bool bypassPauseThreshold);
    void EndSession(const ITimeProvider& timeProvider);
    void Track(std::string_view name, const AnalyticsDictionary* data, ETrackingEndpoint endPoint);

    std::unique_ptr<AnalyticsModuleTrackerLogic> m_logic;
    float m_maxSessionPauseTime = 300.0f;
    const ITimeProvider* m_clock = &UtcNowProvider::instance;
};

}  // namespace qmodules::analytics
