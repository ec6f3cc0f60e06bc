#pragma once
// Holder of the five settings assets that scene components reach through the registry, and of
// the start's choice of debug controls.

#include <memory>

#include "game/settings/BadgeSettings.h"
#include "game/settings/EventSettings.h"
#include "game/settings/GridElementsSettings.h"
#include "game/settings/GridSettings.h"
#include "game/settings/StatSettings.h"

namespace game {

/// Only holds the settings assets; the assets stay shared with the start-up object that loaded them.
class LocalGameSettingsService {
public:
    LocalGameSettingsService(std::shared_ptr<const game::GridSettings> gridSettings,
                             std::shared_ptr<const game::GridElementsSettings> gridElementsSettings,
                             std::shared_ptr<const game::EventSettings> eventSettings,
                             std::shared_ptr<const game::BadgeSettings> badgeSettings,
                             std::shared_ptr<const game::StatSettings> statSettings)
        : _gridSettings(std::move(gridSettings)),
          _gridElementsSettings(std::move(gridElementsSettings)),
          _eventSettings(std::move(eventSettings)),
          _badgeSettings(std::move(badgeSettings)),
          _statSettings(std::move(statSettings)) {}

    const game::GridSettings* GridSettings() const { return _gridSettings.get(); }
    const game::GridElementsSettings* GridElementsSettings() const { return _gridElementsSettings.get(); }
    const game::EventSettings* EventSettings() const { return _eventSettings.get(); }
    const game::BadgeSettings* BadgeSettings() const { return _badgeSettings.get(); }
    const game::StatSettings* StatSettings() const { return _statSettings.get(); }

    /// Whether the scene builds the debug controls (the skip control of a choice, the keyboard
    /// switch of the character's animations); off unless the start asked for them.
    bool DebugControls() const { return _debugControls; }
    void SetDebugControls(bool debugControls) { _debugControls = debugControls; }

private:
    std::shared_ptr<const game::GridSettings> _gridSettings;
    std::shared_ptr<const game::GridElementsSettings> _gridElementsSettings;
    std::shared_ptr<const game::EventSettings> _eventSettings;
    std::shared_ptr<const game::BadgeSettings> _badgeSettings;
    std::shared_ptr<const game::StatSettings> _statSettings;
    bool _debugControls = false;
};

}  // namespace game
