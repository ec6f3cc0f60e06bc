/*
 * Shows one of the two choices of the current life event and lets the player pay for it with items
 * from the merge board. EventChoice flattens the A or B fields of the settings, SetupNewEvent
 * paints them and remembers the required items, and UpdateButtonState compares those items with
 * the board whenever its content changes. An accepted click ends in CompleteChoice, which moves
 * the service on, sends the consume events and then announces the completion. That announcement
 * comes back through the bus to SetupNewEvent, so a display reloads by hearing the event and not
 * by a direct call.
 */
#include "game/ui/events/EventDisplay.h"

#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/board/ConsumeGridElementEvent.h"
#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridContentChangedEvent.h"
#include "game/life/EventCompletedEvent.h"
#include "game/life/LifeProgressedEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/BadgeSettings.h"
#include "game/settings/GridElementsSettings.h"
#include "game/settings/StatSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/LabelBubble.h"
#include "game/ui/feedback/FlightLayer.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

// Picks the A fields for event number 1 and the B fields for any other number, so the rest of the
// display need not know that there are two sets.
EventChoice EventChoice::Of(const game::EventsSettings& e, std::int32_t eventNum) {
    EventChoice choice;
    if (eventNum == 1) {
        // Only the address of the text is taken, so a choice must not outlive the settings it was
        // built from.
        choice.description = &e.choiceADescription;
        choice.requiredGridElementIds = {e.choiceARequiredGridElementId, e.choiceARequiredGridElementId2,
                                         e.choiceARequiredGridElementId3};
        choice.badge = e.choiceABadge;
        choice.badgePercentage = e.choiceABadgePercentage;
        choice.statId1 = e.choiceAStatId1;
        choice.statId1Amount = e.choiceAStatId1Amount;
        choice.statId2 = e.choiceAStatId2;
        choice.statId2Amount = e.choiceAStatId2Amount;
    } else {
        choice.description = &e.choiceBDescription;
        choice.requiredGridElementIds = {e.choiceBRequiredGridElementId, e.choiceBRequiredGridElementId2,
                                         e.choiceBRequiredGridElementId3};
        choice.badge = e.choiceBBadge;
        choice.badgePercentage = e.choiceBBadgePercentage;
        choice.statId1 = e.choiceBStatId1;
        choice.statId1Amount = e.choiceBStatId1Amount;
        choice.statId2 = e.choiceBStatId2;
        choice.statId2Amount = e.choiceBStatId2Amount;
    }
    return choice;
}

// The fields of one stat preview, so both previews share one setup.
struct EventDisplay::StatPreview {
    // These are references to the display's own members, not copies, so a preview is only good for
    // the call it is built for. SetupNewEvent fills it by position, and the four objects in the
    // middle share one type, so a swapped pair would still compile.
    const engine::Ref<engine::ui::Image>& iconImage;
    const engine::Ref<engine::ui::Image>& bgIconImage;
    const engine::Ref<engine::SceneObject>& more1;
    const engine::Ref<engine::SceneObject>& less1;
    const engine::Ref<engine::SceneObject>& more2;
    const engine::Ref<engine::SceneObject>& less2;
    const engine::Ref<engine::ui::Text>& nameBadgeText;
};

namespace {

// This helper and the two after it do nothing when the reference is empty, so callers can pass
// parts that a screen does not have.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* target = object.Get()) target->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (auto* target = text.Get()) target->SetText(value);
}

void SetSprite(const engine::Ref<engine::ui::Image>& image, engine::Sprite sprite) {
    if (auto* target = image.Get()) target->SetSprite(std::move(sprite));
}

}  // namespace

// The arrays of three are spread over single members: index 0 goes to slot 1 and index 2 to slot
// 3. The two services are kept as plain pointers, and the methods below test them for null before
// use.
EventDisplay::EventDisplay(References r)
    : _eventNum(r.eventNum),
      _eventDescription(std::move(r.eventDescription)),
      _eventWeekDay(std::move(r.eventWeekDay)),
      _characterDescription(std::move(r.characterDescription)),
      _eventImage(std::move(r.eventImage)),
      _description(std::move(r.description)),
      _gridElementImage1(std::move(r.gridElementImages[0])),
      _gridElementImage2(std::move(r.gridElementImages[1])),
      _gridElementImage3(std::move(r.gridElementImages[2])),
      _gridElementImageCheckMark1(std::move(r.gridElementImageCheckMarks[0])),
      _gridElementImageCheckMark2(std::move(r.gridElementImageCheckMarks[1])),
      _gridElementImageCheckMark3(std::move(r.gridElementImageCheckMarks[2])),
      _gridElementImageGreenBG1(std::move(r.gridElementImageGreenBGs[0])),
      _gridElementImageGreenBG2(std::move(r.gridElementImageGreenBGs[1])),
      _gridElementImageGreenBG3(std::move(r.gridElementImageGreenBGs[2])),
      _gridElement2(std::move(r.gridElement2)),
      _gridElement3(std::move(r.gridElement3)),
      _goButton(std::move(r.goButton)),
      _mergeGrid(std::move(r.mergeGrid)),
      _cheatGoButton(std::move(r.cheatGoButton)),
      _flights(std::move(r.flights)),
      _stat1IconImage(std::move(r.stat1.iconImage)),
      _stat1BGIconImage(std::move(r.stat1.bgIconImage)),
      _stat1More1Visuals(std::move(r.stat1.more1Visuals)),
      _stat1Less1Visuals(std::move(r.stat1.less1Visuals)),
      _stat1More2Visuals(std::move(r.stat1.more2Visuals)),
      _stat1Less2Visuals(std::move(r.stat1.less2Visuals)),
      _stat1IconButton(std::move(r.stat1.iconButton)),
      _stat1NameBadge(std::move(r.stat1.nameBadge)),
      _stat1NameBadgeText(std::move(r.stat1.nameBadgeText)),
      _stat2Visuals(std::move(r.stat2Visuals)),
      _stat2IconImage(std::move(r.stat2.iconImage)),
      _stat2BGIconImage(std::move(r.stat2.bgIconImage)),
      _stat2More1Visuals(std::move(r.stat2.more1Visuals)),
      _stat2Less1Visuals(std::move(r.stat2.less1Visuals)),
      _stat2More2Visuals(std::move(r.stat2.more2Visuals)),
      _stat2Less2Visuals(std::move(r.stat2.less2Visuals)),
      _stat2IconButton(std::move(r.stat2.iconButton)),
      _stat2NameBadge(std::move(r.stat2.nameBadge)),
      _stat2NameBadgeText(std::move(r.stat2.nameBadgeText)),
      _needsAndEventsService(r.needsAndEventsService),
      _localGameSettingsService(r.localGameSettingsService) {}

// The first event is painted before anything is subscribed. The handles are kept in members
// because the callbacks hold the address of this display.
void EventDisplay::Start() {
    SetupNewEvent();
    if (auto* button = _goButton.Get()) _clicks.push_back(button->OnClick().Subscribe([this] { OnGoButtonClicked(); }));
    if (auto* button = _cheatGoButton.Get()) {
        _clicks.push_back(button->OnClick().Subscribe([this] { OnCheatGoButtonClicked(); }));
    }
    if (auto* button = _stat1IconButton.Get()) {
        _clicks.push_back(button->OnClick().Subscribe([this] { OnIcon1ButtonClick(); }));
    }
    if (auto* button = _stat2IconButton.Get()) {
        _clicks.push_back(button->OnClick().Subscribe([this] { OnIcon2ButtonClick(); }));
    }
    auto& bus = EventBus::singleton();
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&EventDisplay::OnMergeGridContentChangedEvent>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&EventDisplay::OnEventCompletedEvent>(this)));
}

void EventDisplay::SetupNewEvent() {
    _currentEventSettings =
        _needsAndEventsService != nullptr ? _needsAndEventsService->GetCurrentEventSettings() : nullptr;
    // The early return leaves the pictures, texts and required items of the previous event as they
    // were. The button stays off later too, since UpdateButtonState tests for null settings first.
    if (_currentEventSettings == nullptr) {
        // No events configured: nothing can be asked for or completed.
        if (auto* button = _goButton.Get()) button->SetInteractable(false);
        return;
    }
    const EventChoice choice = EventChoice::Of(*_currentEventSettings, _eventNum);
    const BadgeSettings* badges =
        _localGameSettingsService != nullptr ? _localGameSettingsService->BadgeSettings() : nullptr;
    const GridElementsSettings* items =
        _localGameSettingsService != nullptr ? _localGameSettingsService->GridElementsSettings() : nullptr;
    // Without item settings an empty sprite is handed out, which replaces the picture of the
    // previous event instead of leaving it in the slot.
    auto itemSprite = [&](GridElementId id) {
        return items != nullptr ? items->GetGridElementSprite(id) : engine::Sprite{};
    };

    SetSprite(_eventImage, badges != nullptr ? badges->GetBadgeSprite(choice.badge) : engine::Sprite{});

    // The ids go into members because the board checks and CompleteChoice need them long after
    // this local choice is gone.
    _currentRequiredGridElementId1 = choice.requiredGridElementIds[0];
    _currentRequiredGridElementId2 = choice.requiredGridElementIds[1];
    _currentRequiredGridElementId3 = choice.requiredGridElementIds[2];
    SetSprite(_gridElementImage1, itemSprite(_currentRequiredGridElementId1));
    // None in the second or third place means that the event asks for fewer items. The flags set
    // here later decide which slots are checked and consumed, so they must change together with
    // the ids. The first item has no such flag and is always treated as required.
    _2GridElementsNeeded = _currentRequiredGridElementId2 != GridElementId::None;
    Show(_gridElement2, _2GridElementsNeeded);
    if (_2GridElementsNeeded) SetSprite(_gridElementImage2, itemSprite(_currentRequiredGridElementId2));
    _3GridElementsNeeded = _currentRequiredGridElementId3 != GridElementId::None;
    Show(_gridElement3, _3GridElementsNeeded);
    if (_3GridElementsNeeded) SetSprite(_gridElementImage3, itemSprite(_currentRequiredGridElementId3));

    SetText(_description, *choice.description);

    SetupStatPreview({_stat1IconImage, _stat1BGIconImage, _stat1More1Visuals, _stat1Less1Visuals, _stat1More2Visuals,
                      _stat1Less2Visuals, _stat1NameBadgeText},
                     choice.statId1, choice.statId1Amount);
    // A second stat of None hides its whole preview, while the first preview is always set up.
    const bool stat2Shown = choice.statId2 != StatId::None;
    Show(_stat2Visuals, stat2Shown);
    if (stat2Shown) {
        SetupStatPreview({_stat2IconImage, _stat2BGIconImage, _stat2More1Visuals, _stat2Less1Visuals,
                          _stat2More2Visuals, _stat2Less2Visuals, _stat2NameBadgeText},
                         choice.statId2, choice.statId2Amount);
    }

    SetText(_eventDescription, _currentEventSettings->eventDescription);
    SetText(_eventWeekDay, _currentEventSettings->eventDay);
    SetText(_characterDescription, _currentEventSettings->characterDescription);

    // This has to follow the ids and flags set above, because it compares the board with them. It
    // also refreshes the check marks left over from the previous event.
    UpdateButtonState();
}

// The sign of the amount picks the first pair of marks and its size the second, so a strong change
// shows two marks at once. If TWO_ARROWS_AMOUNT were 5, an amount of 6 would show more1 and more2,
// 5 only more1, and -6 both less1 and less2. Zero counts as more1.
void EventDisplay::SetupStatPreview(const StatPreview& preview, StatId statId, float amount) {
    const StatSettings* stats =
        _localGameSettingsService != nullptr ? _localGameSettingsService->StatSettings() : nullptr;
    SetSprite(preview.iconImage, stats != nullptr ? stats->GetStatSprite(statId) : engine::Sprite{});
    Show(preview.more1, amount >= 0.0f);
    Show(preview.less1, amount < 0.0f);
    Show(preview.more2, amount > TWO_ARROWS_AMOUNT);
    Show(preview.less2, amount < -TWO_ARROWS_AMOUNT);
    if (auto* image = preview.bgIconImage.Get()) {
        image->SetColor(stats != nullptr ? stats->GetStatColor(statId) : StatSettings::MISSING_STAT_COLOR);
    }
    // A stat without a description gives an empty label, which clears the text of the stat shown
    // before.
    SetText(preview.nameBadgeText, stats != nullptr ? stats->GetStatDescription(statId).value_or("") : std::string());
}

// The cell found is dropped, as only the yes or no counts here; FlyToSlot runs the same search to
// get the cell. Without a grid nothing is present.
bool EventDisplay::IsPresent(GridElementId gridElementId, std::int32_t amountNeeded) const {
    MergeGrid* grid = _mergeGrid.Get();
    GridCell* cell = nullptr;
    return grid != nullptr && grid->IsGridElementPresentInAnyFreeCell(gridElementId, amountNeeded, cell);
}

// Each slot asks for enough items to fill itself and the equal slots before it. For A, B, A the
// searches are for one A, one B and two A, so a board with a single A and a B ticks slots 1 and 2
// but not 3. Three equal items are searched for with 1, 2 and 3. The results are joined only at
// the end, so the marks of all needed slots are refreshed even when the first item is missing.
bool EventDisplay::AreRequiredItemsPresent() {
    const GridElementId id1 = _currentRequiredGridElementId1;
    const GridElementId id2 = _currentRequiredGridElementId2;
    const GridElementId id3 = _currentRequiredGridElementId3;
    const bool a = IsPresent(id1, 1);
    Show(_gridElementImageCheckMark1, a);
    Show(_gridElementImageGreenBG1, a);
    bool b = true;
    if (_2GridElementsNeeded) {
        b = IsPresent(id2, id2 == id1 ? 2 : 1);
        Show(_gridElementImageCheckMark2, b);
        Show(_gridElementImageGreenBG2, b);
    }
    bool c = true;
    if (_3GridElementsNeeded) {
        c = IsPresent(id3, 1 + (id3 == id1 ? 1 : 0) + (id3 == id2 ? 1 : 0));
        Show(_gridElementImageCheckMark3, c);
        Show(_gridElementImageGreenBG3, c);
    }
    return a && b && c;
}

void EventDisplay::UpdateButtonState() {
    // The null test comes first, so the marks are left alone when there is no event.
    const bool available = _currentEventSettings != nullptr && AreRequiredItemsPresent();
    if (auto* button = _goButton.Get()) button->SetInteractable(available);
}

void EventDisplay::OnGoButtonClicked() {
    // The board announces no change while two items merge, so the button can still be lit for a
    // moment after the items left their cells: look again before anything is taken.
    UpdateButtonState();
    // The flag just written to the button is read back as the result of the check, so a display
    // without a button cannot complete a choice this way.
    if (_currentEventSettings == nullptr || _goButton.Get() == nullptr || !_goButton->Interactable()) return;
    CompleteChoice(true);
}

// Completes the choice without taking items once CHEAT_CLICKS_TO_SKIP clicks are counted. The
// clicks need not be quick, as no timer resets the count, and it starts again from zero even if
// there is no event to complete.
void EventDisplay::OnCheatGoButtonClicked() {
    _cheatGoButtonClicks += 1;
    if (_cheatGoButtonClicks < CHEAT_CLICKS_TO_SKIP) return;
    _cheatGoButtonClicks = 0;
    if (_currentEventSettings == nullptr) return;
    CompleteChoice(false);
}

// Callers must have checked that _currentEventSettings is not null, because it is dereferenced
// here without a test.
void EventDisplay::CompleteChoice(bool consumeItems) {
    if (_needsAndEventsService == nullptr) return;
    // Kept before the service moves on: the published values are those of the event completed.
    const EventsSettings& completed = *_currentEventSettings;
    // SetupNewEvent overwrites these members when a completion is heard, so they are copied before
    // the first event is sent.
    const bool second = _2GridElementsNeeded;
    const bool third = _3GridElementsNeeded;
    const GridElementId id1 = _currentRequiredGridElementId1;
    const GridElementId id2 = _currentRequiredGridElementId2;
    const GridElementId id3 = _currentRequiredGridElementId3;

    _needsAndEventsService->NewEventShowed();
    auto& bus = EventBus::singleton();
    if (consumeItems) {
        // The flight has to start before the consume event, since it looks for the cell that still
        // holds the item. Each item is also finished before the next begins: with two equal items,
        // the second search runs after the first item was asked for and so can find the other
        // cell.
        FlyToSlot(id1, _gridElementImage1);
        bus.Send(ConsumeGridElementEvent(id1));
        if (second) {
            FlyToSlot(id2, _gridElementImage2);
            bus.Send(ConsumeGridElementEvent(id2));
        }
        if (third) {
            FlyToSlot(id3, _gridElementImage3);
            bus.Send(ConsumeGridElementEvent(id3));
        }
    }
    // False stands for progress made through an event; NeedDisplay sends true for a need.
    bus.Send(LifeProgressedEvent(false));
    const EventsSettings* next = _needsAndEventsService->GetCurrentEventSettings();
    bus.Send(EventCompletedEvent::ForChoice(completed, _eventNum, next != nullptr ? next->currencyReward : 0));
    _needsAndEventsService->CheckEndOfGame();
}

// The flight is decoration only. If a part it needs is missing it returns early, and
// CompleteChoice sends the consume event all the same.
void EventDisplay::FlyToSlot(GridElementId gridElementId, const engine::Ref<engine::ui::Image>& slot) {
    FlightLayer* flights = _flights.Get();
    MergeGrid* grid = _mergeGrid.Get();
    const engine::ui::Image* target = slot.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (flights == nullptr || grid == nullptr || target == nullptr || camera == nullptr) return;
    // The cell the board takes it from: the first open one holding it, as the board finds it.
    GridCell* cell = nullptr;
    if (!grid->IsGridElementPresentInAnyFreeCell(gridElementId, 1, cell) || cell == nullptr) return;
    const GridElement* element = cell->GridElement();
    const engine::SpriteRenderer* renderer = element != nullptr ? element->SpriteRenderer() : nullptr;
    if (renderer == nullptr) return;
    const engine::Vec2 from = camera->WorldToScreen(cell->GetWorldPosition()).XY();
    const engine::ui::RectTransform* rect = target->GetRectTransform();
    if (rect == nullptr) return;
    // Both ends are given in screen space: the cell was converted by the camera, and the slot
    // reports its own screen rectangle. The size follows the width of the slot, so a slot 100 wide
    // gives a flight of 160.
    flights->Fly(renderer->GetSprite(), from, rect->ScreenRect().Center(), rect->Size().x * 1.6f);
}

// Each stat passes its own routine member, so the two label bubbles are tracked apart from each
// other.
void EventDisplay::OnIcon1ButtonClick() { ShowLabelBubble(*this, _stat1NameBadge, _stat1Routine); }

void EventDisplay::OnIcon2ButtonClick() { ShowLabelBubble(*this, _stat2NameBadge, _stat2Routine); }

void EventDisplay::OnMergeGridContentChangedEvent(const MergeGridContentChangedEvent&) { UpdateButtonState(); }

// The content of the event is ignored. Whichever choice was completed, the life event is over for
// both, so this display reloads even if its own button was not the one clicked.
void EventDisplay::OnEventCompletedEvent(const EventCompletedEvent&) { SetupNewEvent(); }

}  // namespace game
