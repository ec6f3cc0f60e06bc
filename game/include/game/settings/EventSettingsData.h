#pragma once
// One life event's pictures, an entry of the event settings.

#include <nlohmann/json.hpp>

#include "engine/scene/Sprite.h"
#include "game/config/EventId.h"

namespace game {

/// In the resource: {"_evenId": "event_1", "_eventTypeSprite": "🍞", "_eventOption1": "🦋",
/// "_eventOption2": "😴"}; the identifier is a member name of `EventId` or its number.
class EventSettingsData {
public:
    EventSettingsData() = default;
    EventSettingsData(game::EventId eventId, engine::Sprite eventTypeSprite, engine::Sprite eventOption1,
                      engine::Sprite eventOption2)
        : _evenId(eventId),
          _eventTypeSprite(std::move(eventTypeSprite)),
          _eventOption1(std::move(eventOption1)),
          _eventOption2(std::move(eventOption2)) {}

    game::EventId EventId() const { return _evenId; }
    /// The picture of the kind of event, shown on the progress bar.
    const engine::Sprite& EventTypeSprite() const { return _eventTypeSprite; }
    /// Pictures of the two choices.
    const engine::Sprite& EventOption1() const { return _eventOption1; }
    const engine::Sprite& EventOption2() const { return _eventOption2; }

    friend void from_json(const nlohmann::json& json, EventSettingsData& data);

private:
    game::EventId _evenId = game::EventId::None;
    engine::Sprite _eventTypeSprite;
    engine::Sprite _eventOption1;
    engine::Sprite _eventOption2;
};

}  // namespace game
