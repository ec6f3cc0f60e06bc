/*
 * Keeps a list of time-scale overrides, at most one for each reason, and passes the scale in force
 * to the engine. Reasons are compared by address only.
 */
#include "game/startup/TimeScaleService.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace game {

void TimeScaleService::AddTimeScaleOverride(const void* reason, float timeScale) {
    const bool known = std::any_of(_timeScaleOverrides.begin(), _timeScaleOverrides.end(),
                                   [reason](const TimeScaleOverride& o) { return o.Reason() == reason; });
    if (!known) _timeScaleOverrides.emplace_back(reason, timeScale);
    engine::Time::SetTimeScale(timeScale);
}

void TimeScaleService::RemoveTimeScaleOverride(const void* reason) {
    if (!TryRemoveTimeScaleOverride(reason)) return;
    // The newest remaining override decides, and 1 returns when none is left. With 0.5 added and
    // then 0, removing the second brings back 0.5.
    engine::Time::SetTimeScale(_timeScaleOverrides.empty() ? 1.0f : _timeScaleOverrides.back().TimeScale());
}

// Changes the list only; the caller updates the engine's scale.
bool TimeScaleService::TryRemoveTimeScaleOverride(const void* owner) {
    auto it = std::find_if(_timeScaleOverrides.begin(), _timeScaleOverrides.end(),
                           [owner](const TimeScaleOverride& o) { return o.Reason() == owner; });
    if (it == _timeScaleOverrides.end()) return false;
    _timeScaleOverrides.erase(it);
    return true;
}

}  // namespace game
