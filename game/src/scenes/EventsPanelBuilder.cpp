// The events panel: the character with its three looks, the event on screen with its two
// choices, and the needs panel that the game's flow keeps hidden.

#include <string>

#include "ChoiceCardBuilder.h"
#include "GameScreenParts.h"
#include "game/scenes/GameScreen.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/character/CharacterAnimator.h"
#include "game/ui/character/CharacterColdAnimController.h"
#include "game/ui/character/CharacterPositionController.h"
#include "game/ui/events/EventsAndNeedsController.h"
#include "game/ui/events/NeedDisplay.h"

namespace game {
namespace {

// The three anchors and Visuals are siblings under Character, and the three looks are children of
// Visuals. The animator sits on Visuals and gets its transform, so whatever moves or scales that
// transform carries all the looks along, while the anchors stay where the layout puts them. The
// position controller sits one level higher, on Character.
CharacterPositionController& BuildCharacter(const ScreenBuilder& b, engine::SceneObject& parent,
                                            engine::Ref<engine::ui::Image> weekFace) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& character = b.Rect(parent, "Character", "Character").Object();
    CharacterPositionController::References refs;
    refs.characterPositionLeftTransform = &b.Rect(character, "LeftAnchor", "Character/LeftAnchor");
    refs.characterPositionCenterTransform = &b.Rect(character, "CenterAnchor", "Character/CenterAnchor");
    refs.characterPositionRightTransform = &b.Rect(character, "RightAnchor", "Character/RightAnchor");
    auto& visuals = b.Rect(character, "Visuals", "Character/Visuals");
    refs.characterVisuals = &visuals;
    refs.firstCharacterStageVisuals =
        &b.FillPicture(visuals.Object(), "Stage1", layout.Picture("character.stage1")).Object();
    auto& second = b.FillPicture(visuals.Object(), "Stage2", layout.Picture("character.stage2"));
    auto& third = b.FillPicture(visuals.Object(), "Stage3", layout.Picture("character.stage3"));
    // Each look fills the same rectangle, so only one may be active at a time. The first is left
    // on and these two start switched off.
    second.Object().SetActive(false);
    third.Object().SetActive(false);
    refs.secondCharacterStageVisuals = &second.Object();
    refs.thirdCharacterStageVisuals = &third.Object();
    refs.dayOfTheWeekCharacterImage = std::move(weekFace);
    // The face on the current day takes the same picture keys as the large looks above, so the two
    // change alike. No sprite is passed for the first look, only for the second and the third.
    refs.secondDayOfTheWeekCharacterSprite = layout.Picture("character.stage2");
    refs.thirdDayOfTheWeekCharacterSprite = layout.Picture("character.stage3");
    refs.initialPosition = CharacterPosition::Left;
    refs.configService = b.Services().config;
    auto& animator = visuals.Object().AddComponent<CharacterAnimator>(&visuals.GetTransform());
    // The switch between the animations is a developer's tool, not a player's.
    if (const auto* local = b.Services().localGameSettings; local != nullptr && local->DebugControls()) {
        visuals.Object().AddComponent<CharacterColdAnimController>(&animator);
    }
    return character.AddComponent<CharacterPositionController>(std::move(refs));
}

// The root is returned so that BuildEventsPanel can hand it to EventsAndNeedsController, which
// receives the hidden panel together with the events panel. The grid is taken by value and moved
// on into the display.
engine::SceneObject& BuildNeedsPanel(const ScreenBuilder& b, engine::SceneObject& parent, engine::Ref<MergeGrid> grid) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& needs = b.Rect(parent, "NeedsPanel", "NeedsPanel").Object();
    // Hidden from the start: a need display takes its need when it first starts.
    needs.SetActive(false);
    engine::SceneObject& card = b.Panel(needs, "NeedCard", "NeedsPanel/Card", "panel").Object();
    b.Label(card, "Title", "NeedsPanel/Title", "choice", layout.Text("need.title"));
    // Built without a sprite, since the needed item is not known at build time; NeedDisplay gets
    // the image itself.
    auto& item = b.Picture(card, "NeedItem", "NeedsPanel/Item", {});
    auto& button = b.TextButton(card, "NeedButton", "NeedsPanel/Button", "accent", "go", layout.Text("need.give"));
    needs.AddComponent<NeedDisplay>(NeedDisplay::References{
        &item, &button, std::move(grid), b.Services().needsAndEvents, b.Services().localGameSettings});
    return needs;
}

}  // namespace

// Children come first and the controller last, because EventsAndNeedsController takes the needs
// panel, the events panel and the character together. The grid and the flights are copied into
// each card, and the grid also goes to the needs panel; the week face has one user and is moved.
void BuildEventsPanel(const ScreenBuilder& b, engine::SceneObject& screen, engine::Ref<MergeGrid> mergeGrid,
                      engine::Ref<engine::ui::Image> weekFace, engine::Ref<FlightLayer> flights) {
    engine::SceneObject& root = b.Rect(screen, "EventsAndNeeds", "EventsAndNeeds").Object();

    engine::SceneObject& events = b.Rect(root, "EventsPanel", "EventsPanel").Object();
    engine::SceneObject& header = b.Panel(events, "EventHeader", "EventsPanel/Header", "panel").Object();
    auto& weekDay = b.Label(header, "EventWeekDay", "EventsPanel/WeekDay", "weekday");
    auto& description = b.Label(header, "EventDescription", "EventsPanel/Description", "eventBody");
    engine::SceneObject& speech = b.Panel(events, "CharacterSpeech", "EventsPanel/Speech", "bubble.light").Object();
    auto& characterText = b.FillLabel(speech, "Text", "speech", {}, b.Layout().Number("EventsPanel/speechInset", 0.0f));

    engine::SceneObject& cardA = b.Panel(events, "ChoiceA", "EventsPanel/ChoiceA", "panel").Object();
    EventDisplay::References a = BuildChoiceCard(b, cardA, 1, std::string(screen_objects::GO_BUTTON_A));
    // The header's two labels and the speech text exist once for two cards. They are set on the
    // first card's references only, and the second card below sets just the grid and the flights.
    a.mergeGrid = mergeGrid;
    a.flights = flights;
    a.eventDescription = &description;
    a.eventWeekDay = &weekDay;
    a.characterDescription = &characterText;
    // The references are moved into the display here, so nothing may be read from them afterwards.
    // The display has to exist before the highlight, which takes it as an argument.
    AddWantedItemHighlight(b, cardA, cardA.AddComponent<EventDisplay>(std::move(a)));

    engine::SceneObject& cardB = b.Panel(events, "ChoiceB", "EventsPanel/ChoiceB", "panel").Object();
    // The number and the button name go in pairs: 1 with GO_BUTTON_A, 2 with GO_BUTTON_B.
    EventDisplay::References choiceB = BuildChoiceCard(b, cardB, 2, std::string(screen_objects::GO_BUTTON_B));
    choiceB.mergeGrid = mergeGrid;
    choiceB.flights = flights;
    AddWantedItemHighlight(b, cardB, cardB.AddComponent<EventDisplay>(std::move(choiceB)));

    engine::SceneObject& needs = BuildNeedsPanel(b, root, mergeGrid);
    CharacterPositionController& character = BuildCharacter(b, root, std::move(weekFace));
    root.AddComponent<EventsAndNeedsController>(
        EventsAndNeedsController::References{&needs, &events, &character, b.Services().config});
}

}  // namespace game
