#pragma once
// Game-speed overrides: the newest override still in place sets the global time scale.

#include <vector>

namespace game {

/// One request to run the game at a given speed, identified by whoever made it.
class TimeScaleOverride {
public:
    TimeScaleOverride(const void* reason, float timeScale) : _reason(reason), _timeScale(timeScale) {}

    const void* Reason() const { return _reason; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float timeScale) { _timeScale = timeScale; }

private:
    const void* _reason;
    float _timeScale;
};

/// Keeps the list of overrides (newest last) and drives the engine's global time scale. Popups
/// add one with scale 0 while they are shown, so game time stands still under them.
class TimeScaleService {
public:
    /// Appends (reason, timeScale) unless the reason already has an entry; in every case the
    /// global time scale becomes timeScale.
    void AddTimeScaleOverride(const void* reason, float timeScale);
    /// Removes the reason's entry; the time scale then follows the newest entry left, or 1.
    void RemoveTimeScaleOverride(const void* reason);
    /// Removes the first entry whose reason is owner; answers whether there was one.
    bool TryRemoveTimeScaleOverride(const void* owner);

    const std::vector<TimeScaleOverride>& Overrides() const { return _timeScaleOverrides; }

private:
    std::vector<TimeScaleOverride> _timeScaleOverrides;
};

}  // namespace game
