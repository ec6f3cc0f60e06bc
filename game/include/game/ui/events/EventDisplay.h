#pragma once
// One choice of the life event on screen: what it asks for, what it does, and its go button.

#include <array>
#include <cstdint>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Connection.h"
#include "game/config/BadgeId.h"
#include "game/config/EventsSettings.h"
#include "game/config/GridElementId.h"
#include "game/config/StatId.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EventCompletedEvent;
class FlightLayer;
class LocalGameSettingsService;
class MergeGrid;
class MergeGridContentChangedEvent;
class NeedsAndEventsService;

/// The fields of the current event that one choice reads (A for `_eventNum` 1, B otherwise).
struct EventChoice {
    const std::string* description = nullptr;
    std::array<game::GridElementId, 3> requiredGridElementIds{};
    game::BadgeId badge = game::BadgeId::None;
    float badgePercentage = 0.0f;
    game::StatId statId1 = game::StatId::None;
    float statId1Amount = 0.0f;
    game::StatId statId2 = game::StatId::None;
    float statId2Amount = 0.0f;

    static EventChoice Of(const game::EventsSettings& settings, std::int32_t eventNum);
};

/// The game screen holds two, one per choice. It shows the choice's badge, description, up to
/// three required items (with a check mark on each one standing in an open cell) and a preview
/// of the two stats it moves, and enables its go button only while every required item is on
/// the board; a choice naming the same item twice needs two of it. Pressing the button takes the
/// items and completes the event.
class EventDisplay : public engine::Component {
public:
    /// A stat's preview: its picture on a disc in its colour, one or two arrows up or down, and
    /// a name bubble shown for a while when the picture is tapped.
    struct StatPreviewReferences {
        engine::Ref<engine::ui::Image> iconImage;
        engine::Ref<engine::ui::Image> bgIconImage;
        engine::Ref<engine::SceneObject> more1Visuals;
        engine::Ref<engine::SceneObject> less1Visuals;
        engine::Ref<engine::SceneObject> more2Visuals;
        engine::Ref<engine::SceneObject> less2Visuals;
        engine::Ref<engine::ui::Button> iconButton;
        engine::Ref<engine::SceneObject> nameBadge;
        engine::Ref<engine::ui::Text> nameBadgeText;
    };

    struct References {
        std::int32_t eventNum = 1;
        /// Optional: only one of the two displays writes the texts of the event itself.
        engine::Ref<engine::ui::Text> eventDescription;
        engine::Ref<engine::ui::Text> eventWeekDay;
        engine::Ref<engine::ui::Text> characterDescription;
        engine::Ref<engine::ui::Image> eventImage;
        engine::Ref<engine::ui::Text> description;
        std::array<engine::Ref<engine::ui::Image>, 3> gridElementImages;
        std::array<engine::Ref<engine::SceneObject>, 3> gridElementImageCheckMarks;
        std::array<engine::Ref<engine::SceneObject>, 3> gridElementImageGreenBGs;
        engine::Ref<engine::SceneObject> gridElement2;
        engine::Ref<engine::SceneObject> gridElement3;
        engine::Ref<engine::ui::Button> goButton;
        engine::Ref<MergeGrid> mergeGrid;
        engine::Ref<engine::ui::Button> cheatGoButton;
        /// Optional: where the items handed in fly to the card.
        engine::Ref<FlightLayer> flights;
        StatPreviewReferences stat1;
        engine::Ref<engine::SceneObject> stat2Visuals;
        StatPreviewReferences stat2;
        NeedsAndEventsService* needsAndEventsService = nullptr;
        const LocalGameSettingsService* localGameSettingsService = nullptr;
    };

    /// A stat change beyond this (either way) shows two arrows instead of one.
    static constexpr float TWO_ARROWS_AMOUNT = 0.07f;
    /// Presses of the skip control that complete the choice.
    static constexpr std::int32_t CHEAT_CLICKS_TO_SKIP = 3;

    explicit EventDisplay(References references);

    void SetupNewEvent();
    void UpdateButtonState();
    void OnGoButtonClicked();
    void OnCheatGoButtonClicked();
    void OnIcon1ButtonClick();
    void OnIcon2ButtonClick();
    void OnMergeGridContentChangedEvent(const MergeGridContentChangedEvent& e);
    void OnEventCompletedEvent(const EventCompletedEvent& e);

    std::int32_t EventNum() const { return _eventNum; }
    const game::EventsSettings* CurrentEventSettings() const { return _currentEventSettings; }

protected:
    void Start() override;

private:
    struct StatPreview;
    void SetupStatPreview(const StatPreview& preview, game::StatId statId, float amount);
    bool IsPresent(game::GridElementId gridElementId, std::int32_t amountNeeded) const;
    bool AreRequiredItemsPresent();
    void CompleteChoice(bool consumeItems);
    /// The item the board is about to take for this choice flies from its cell to its slot.
    void FlyToSlot(game::GridElementId gridElementId, const engine::Ref<engine::ui::Image>& slot);

    std::int32_t _eventNum;
    engine::Ref<engine::ui::Text> _eventDescription;
    engine::Ref<engine::ui::Text> _eventWeekDay;
    engine::Ref<engine::ui::Text> _characterDescription;
    engine::Ref<engine::ui::Image> _eventImage;
    engine::Ref<engine::ui::Text> _description;
    engine::Ref<engine::ui::Image> _gridElementImage1;
    engine::Ref<engine::ui::Image> _gridElementImage2;
    engine::Ref<engine::ui::Image> _gridElementImage3;
    engine::Ref<engine::SceneObject> _gridElementImageCheckMark1;
    engine::Ref<engine::SceneObject> _gridElementImageCheckMark2;
    engine::Ref<engine::SceneObject> _gridElementImageCheckMark3;
    engine::Ref<engine::SceneObject> _gridElementImageGreenBG1;
    engine::Ref<engine::SceneObject> _gridElementImageGreenBG2;
    engine::Ref<engine::SceneObject> _gridElementImageGreenBG3;
    engine::Ref<engine::SceneObject> _gridElement2;
    engine::Ref<engine::SceneObject> _gridElement3;
    engine::Ref<engine::ui::Button> _goButton;
    engine::Ref<MergeGrid> _mergeGrid;
    engine::Ref<engine::ui::Button> _cheatGoButton;
    engine::Ref<FlightLayer> _flights;

    engine::Ref<engine::ui::Image> _stat1IconImage;
    engine::Ref<engine::ui::Image> _stat1BGIconImage;
    engine::Ref<engine::SceneObject> _stat1More1Visuals;
    engine::Ref<engine::SceneObject> _stat1Less1Visuals;
    engine::Ref<engine::SceneObject> _stat1More2Visuals;
    engine::Ref<engine::SceneObject> _stat1Less2Visuals;
    engine::Ref<engine::ui::Button> _stat1IconButton;
    engine::Ref<engine::SceneObject> _stat1NameBadge;
    engine::Ref<engine::ui::Text> _stat1NameBadgeText;

    engine::Ref<engine::SceneObject> _stat2Visuals;
    engine::Ref<engine::ui::Image> _stat2IconImage;
    engine::Ref<engine::ui::Image> _stat2BGIconImage;
    engine::Ref<engine::SceneObject> _stat2More1Visuals;
    engine::Ref<engine::SceneObject> _stat2Less1Visuals;
    engine::Ref<engine::SceneObject> _stat2More2Visuals;
    engine::Ref<engine::SceneObject> _stat2Less2Visuals;
    engine::Ref<engine::ui::Button> _stat2IconButton;
    engine::Ref<engine::SceneObject> _stat2NameBadge;
    engine::Ref<engine::ui::Text> _stat2NameBadgeText;

    NeedsAndEventsService* _needsAndEventsService = nullptr;
    const LocalGameSettingsService* _localGameSettingsService = nullptr;
    engine::RoutineHandle _stat1Routine;
    engine::RoutineHandle _stat2Routine;
    const game::EventsSettings* _currentEventSettings = nullptr;
    game::GridElementId _currentRequiredGridElementId1 = game::GridElementId::None;
    game::GridElementId _currentRequiredGridElementId2 = game::GridElementId::None;
    game::GridElementId _currentRequiredGridElementId3 = game::GridElementId::None;
    bool _2GridElementsNeeded = false;
    bool _3GridElementsNeeded = false;
    std::int32_t _cheatGoButtonClicks = 0;
    std::vector<engine::Connection> _clicks;
    std::vector<qmodules::events::Subscription> _subscriptions;
};

}  // namespace game
