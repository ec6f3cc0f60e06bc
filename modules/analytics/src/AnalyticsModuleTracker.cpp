/*
 * Follows play sessions and reports their start and end as events. AnalyticsModuleTrackerLogic
 * does the counting and time arithmetic on the user data, while AnalyticsModuleTracker decides
 * when a session opens or closes and sends the events. Both rely on hasOpenSession in that record:
 * a session still marked open at the next start is closed first, at the last moment the user was
 * known to be there. The event dictionary is shared between events, so it is cleared before it is
 * filled.
 */
#include "qmodules/analytics/AnalyticsModuleTracker.h"

#include "engine/platform/Platform.h"
#include "qmodules/analytics/AnalyticsEvents.h"

namespace qmodules::analytics {

AnalyticsModuleTrackerLogic::AnalyticsModuleTrackerLogic(AnalyticsUserData& userData)
    : m_userData(userData), m_timeSpentInGameOnSessionStart(userData.timeSpentInGame) {}

void AnalyticsModuleTrackerLogic::StartSession(const ITimeProvider& timeProvider) {
    const BinaryDate now = timeProvider.time();
    m_userData.hasOpenSession = true;
    m_timeSpentInGameOnSessionStart = m_userData.timeSpentInGame;
    m_userData.sessionCount += 1;
    const BinaryDate last = BinaryDate::FromBinary(m_userData.lastSessionDateTime);
    // The year is compared as well, since the same day number recurs yearly. InitializeUserData
    // sets the last session to the install moment, so a first session on that day leaves
    // activeDaysAfterInstall at 0.
    if (now.DayOfYear() == last.DayOfYear() && now.Year() == last.Year()) {
        m_userData.sessionDuringDayCount += 1;
    } else {
        m_userData.sessionDuringDayCount = 1;
        m_userData.activeDaysAfterInstall += 1;
    }
    const BinaryDate cohort = BinaryDate::FromBinary(m_userData.cohortDateTime);
    // Counts full days elapsed, not calendar dates: 47 hours after the cohort moment gives 1.
    // Without a cohort date the result is 0.
    m_userData.daysAfterInstall =
        cohort.ticks > 0 ? static_cast<std::int32_t>((now.ticks - cohort.ticks) / BinaryDate::TICKS_PER_DAY) : 0;
    // Written last, because the day comparison above needs the previous session's date. From here
    // on it marks the start of this session, from which CalculateSessionTime measures.
    m_userData.lastSessionDateTime = now.ToBinary();
}

void AnalyticsModuleTrackerLogic::UpdateTimeSpentInGame(float deltaTime) {
    m_internalTimeSpentInGame += deltaTime;
    // Only the running total is cut to a whole number, so fractions are not lost per frame: a
    // baseline of 100 with two steps of 0.6 gives 101.
    m_userData.timeSpentInGame = m_timeSpentInGameOnSessionStart + static_cast<std::int32_t>(m_internalTimeSpentInGame);
}

// Saves at once, so the pause moment is still known if the process ends while paused.
void AnalyticsModuleTrackerLogic::PauseSession(const ITimeProvider& timeProvider) {
    m_userData.pauseSessionDateTime = timeProvider.time().ToBinary();
    m_userData.hasPausedTime = true;
    Save();
}

double AnalyticsModuleTrackerLogic::CalculateSessionTime(const ITimeProvider& timeProvider) const {
    return CalculateTimeSpan(timeProvider, m_userData.lastSessionDateTime);
}

double AnalyticsModuleTrackerLogic::CalculatePauseTime(const ITimeProvider& timeProvider) const {
    return timeProvider.time().SecondsSince(GetLastPausedTime());
}

double AnalyticsModuleTrackerLogic::CalculateTimeSpan(const ITimeProvider& timeProvider,
                                                      std::int64_t lastBinaryTime) const {
    return timeProvider.time().SecondsSince(BinaryDate::FromBinary(lastBinaryTime));
}

// Until a pause has been recorded, the lastSeen stamp set by OnBeforeTrackEvent stands in for it.
BinaryDate AnalyticsModuleTrackerLogic::GetLastPausedTime() const {
    return BinaryDate::FromBinary(m_userData.hasPausedTime ? m_userData.pauseSessionDateTime : m_userData.lastSeen);
}

void AnalyticsModuleTrackerLogic::EndSession() { m_userData.hasOpenSession = false; }

void AnalyticsModuleTrackerLogic::Save() { m_userData.Save(); }

void AnalyticsModuleTracker::Track(std::string_view name, const AnalyticsDictionary* data, ETrackingEndpoint endPoint) {
    TrackEvent(std::string(name), data, endPoint);
}

void AnalyticsModuleTracker::StartSession() {
    AnalyticsUserData& data = userData();
    // Must exist before the next call, which does nothing without a logic object. Passing true
    // then closes a leftover session however short the pause was.
    m_logic = std::make_unique<AnalyticsModuleTrackerLogic>(data);
    EndPreviousSessionIfAppropriate(true);
    m_logic->StartSession(*m_clock);
    data.appVersion = engine::Platform::ApplicationVersion();
    // The first-launch event goes out ahead of the session event, and clearing the flag keeps
    // later sessions from sending it again.
    if (data.isNewUser) {
        Track(AnalyticsEvents::LAUNCH_FIRST_TIME, nullptr, ETrackingEndpoint::AMPLITUDE);
        data.isNewUser = false;
    }
    eventData().clear();
    eventData()["session_during_day"] = std::int64_t{data.sessionDuringDayCount};
    Track(AnalyticsEvents::LAUNCH_SESSION_STARTED, &eventData(), ETrackingEndpoint::AMPLITUDE);
    data.Save();
}

void AnalyticsModuleTracker::EndPreviousSessionIfAppropriate(bool bypassPauseThreshold) {
    if (!userData().hasOpenSession || !m_logic) return;
    const double pause = m_logic->CalculatePauseTime(*m_clock);
    if (pause > m_maxSessionPauseTime || bypassPauseThreshold) {
        // The session ends when the pause began, not now: started at 10:00, paused at 10:20 and
        // resumed at 12:00, it is reported as 1200 seconds if the pause exceeds the limit. A pause
        // exactly at the limit keeps the session open.
        const CustomTimeProvider pausedAt(m_logic->GetLastPausedTime());
        EndSession(pausedAt);
    }
}

// Needs lastSessionDateTime to still hold this session's start, so it has to run before the
// logic's StartSession moves it.
void AnalyticsModuleTracker::EndSession(const ITimeProvider& timeProvider) {
    if (!m_logic) m_logic = std::make_unique<AnalyticsModuleTrackerLogic>(userData());
    eventData().clear();
    eventData()["session_time"] = m_logic->CalculateSessionTime(timeProvider);
    eventData()["session_during_day"] = std::int64_t{userData().sessionDuringDayCount};
    Track(AnalyticsEvents::LAUNCH_SESSION_COMPLETED, &eventData(), ETrackingEndpoint::AMPLITUDE);
    m_logic->EndSession();
    m_logic->Save();
}

void AnalyticsModuleTracker::PauseSession() {
    if (!m_logic) m_logic = std::make_unique<AnalyticsModuleTrackerLogic>(userData());
    m_logic->PauseSession(*m_clock);
}

// After a short pause the session is still open and simply goes on; a new one starts only if none
// is open after the check.
void AnalyticsModuleTracker::ResumeSession() {
    EndPreviousSessionIfAppropriate(false);
    if (!userData().hasOpenSession) StartSession();
}

void AnalyticsModuleTracker::OnApplicationQuit() {
    if (userData().hasOpenSession) EndSession(*m_clock);
}

void AnalyticsModuleTracker::UpdateTimeSpentInGame(float deltaTime) {
    if (m_logic) m_logic->UpdateTimeSpentInGame(deltaTime);
}

void AnalyticsModuleTracker::OnInstallParametersReceived() {
    // Stored before the events are sent, so the day is already in the user data when they go out
    // to the two endpoints.
    userData().installParamChanged = m_clock->time().DayText();
    userData().Save();
    Track(AnalyticsEvents::INSTALL_PARAMETERS_RECEIVED, nullptr, ETrackingEndpoint::AMPLITUDE);
    Track(AnalyticsEvents::INSTALL_PARAMETERS_RECEIVED, nullptr, ETrackingEndpoint::ADJUST);
}

void AnalyticsModuleTracker::OnBeforeTrackEvent(const std::string&) {
    userData().lastSeen = m_clock->time().ToBinary();
    userData().Save();
}

}  // namespace qmodules::analytics
