#pragma once
// Pictures, names and colours of the stats: a settings asset read from "Settings/StatSettings".

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/scene/Sprite.h"
#include "game/config/StatId.h"
#include "game/settings/StatSettingsData.h"

namespace game {

/// Pictures, names and colours of the stats, read by the stat bars and the event displays'
/// previews. Lookups take the first entry with the identifier.
class StatSettings {
public:
    /// What a stat without an entry is drawn in, so a missing entry shows at once.
    static constexpr engine::Color MISSING_STAT_COLOR{1.0f, 0.0f, 1.0f, 1.0f};

    StatSettings() = default;
    explicit StatSettings(std::vector<StatSettingsData> statSettingsDataList)
        : _statSettingsDataList(std::move(statSettingsDataList)) {}

    const std::vector<StatSettingsData>& StatSettingsDataList() const { return _statSettingsDataList; }

    /// The stat's picture; empty when it has no entry.
    engine::Sprite GetStatSprite(game::StatId statId) const;
    /// The stat's display name; nothing when it has no entry.
    std::optional<std::string> GetStatDescription(game::StatId statId) const;
    /// The stat's colour; MISSING_STAT_COLOR when it has no entry.
    engine::Color GetStatColor(game::StatId statId) const;

    friend void from_json(const nlohmann::json& json, StatSettings& settings);

private:
    const StatSettingsData* Find(game::StatId statId) const;

    std::vector<StatSettingsData> _statSettingsDataList;
};

}  // namespace game
