/*
 * Plays the two choice cards of an event as a player would: items are put on the board, the cards'
 * marks and buttons are read, and the buttons are tapped. Most tests rewrite the event config
 * before boot so that the first choices ask for known items or stats, then close the tutorial.
 * Completing an event by the go button or the skip control advances one shared event index, which
 * both cards follow. A bus log checks the order in which items are consumed and the day and
 * completion are announced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/CurrencyService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/StatSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/events/EventDisplay.h"

namespace game::uitest {
namespace {

constexpr auto Bread = GridElementId::Food_Lv1_Bread;
constexpr auto Pizza = GridElementId::Food_Lv3_Pizza;
// The config stores element ids as plain numbers, so the enum value is cast once here for use in
// the JSON.
constexpr auto N = static_cast<std::int32_t>(GridElementId::Food_Lv1_Bread);

class EventDisplayTest : public GameScreenTest {
protected:
    // Set in the constructor so that it is already in place when a test body calls Boot.
    EventDisplayTest() { debugControls = true; }

    // The choice A card's parts, found under its card.
    engine::SceneObject* Part(const char* card, const std::string& path) {
        engine::SceneObject* object = Object(card);
        std::size_t start = 0;
        // Goes down one child per path segment: "Items/Item1/CheckMark" looks up Items, then Item1
        // in it, then CheckMark in that. A missing card or segment ends the walk with null, so
        // callers that dereference the result need a path that exists.
        while (object != nullptr && start <= path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            object = object->FindChild(name);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return object;
    }
    // Slots count from 1 here, as in the scene's names, while the tests' arrays count from 0.
    bool Checked(int slot) { return Shown(Part("ChoiceA", "Items/Item" + std::to_string(slot) + "/CheckMark")); }
    bool Green(int slot) { return Shown(Part("ChoiceA", "Items/Item" + std::to_string(slot) + "/GreenBG")); }
    engine::ui::Button& GoA() { return *ButtonNamed(screen_objects::GO_BUTTON_A); }
    // Returns the service's own vector and not a copy, which is what lets tests compare a card's
    // settings pointer with the address of an entry.
    const std::vector<EventsSettings>& Events() {
        return ServiceLocator::Get<NeedsAndEventsService>()->GetEventsSettings();
    }
    // One full round of presses completes one event. The card's name decides which choice is
    // taken, and both cards are on the next event afterwards.
    void Skip(const char* card) {
        for (int i = 0; i < EventDisplay::CHEAT_CLICKS_TO_SKIP; ++i) Tap(*Part(card, "Badge/SkipButton"));
    }
};

// Event 1, choice A asks for bread, bread and pizza; the level holds only its generators.
void BreadBreadPizza(nlohmann::json& config) {
    // Runs first to clear the level's other items; the lines below then change just the wanted
    // items of the first event.
    OnlyGenerators(config);
    auto& event = config["eventsSettings"][0];
    event["choiceARequiredGridElementId"] = N;
    event["choiceARequiredGridElementId2"] = N;
    event["choiceARequiredGridElementId3"] = static_cast<std::int32_t>(Pizza);
}

TEST_F(EventDisplayTest, ARepeatedItemIsNeededAsOftenAsItIsNamedAndOnlyOpenCellsCount) {
    Boot(BreadBreadPizza);
    CloseTutorial();
    struct Step {
        const char* name;
        std::function<void()> change;
        bool checks[3];
        bool go;
    };
    // Each row adds to the board the rows before it left. One bread ticks only the first of the
    // two bread slots, so a single item is never counted twice, and the half-open pizza ticks
    // nothing until another stands on an open cell.
    const Step steps[] = {
        {"nothing on the board", [] {}, {false, false, false}, false},
        {"one bread", [&] { Put(Bread, 2, 2); }, {true, false, false}, false},
        {"a second bread, a pizza on a half-open cell",
         [&] {
             Put(Bread, 3, 2);
             Put(Pizza, 1, 2, GridCellState::HalfOpen);
         },
         {true, true, false},
         false},
        {"a pizza on an open cell", [&] { Put(Pizza, 4, 2); }, {true, true, true}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        app.RunFrames(1);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(Checked(slot + 1), step.checks[slot]) << "check mark " << slot + 1;
            EXPECT_EQ(Green(slot + 1), step.checks[slot]) << "green background " << slot + 1;
        }
        // The button needs all three slots at once: two ticks out of three still leave it off.
        EXPECT_EQ(GoA().Interactable(), step.go);
    }
    // Choice B of the first event asks for one item: its other two slots are hidden.
    EXPECT_TRUE(Shown(Part("ChoiceB", "Items/Item1")));
    EXPECT_FALSE(Shown(Part("ChoiceB", "Items/Item2")));
    EXPECT_FALSE(Shown(Part("ChoiceB", "Items/Item3")));
}

TEST_F(EventDisplayTest, GoTakesTheItemsThenPublishesTheDayAndTheCompletion) {
    Boot(BreadBreadPizza);
    CloseTutorial();
    Put(Bread, 2, 2);
    Put(Bread, 3, 2);
    Put(Pizza, 4, 2);
    // A second pizza that does not count, to show that the go button takes its item from the open
    // cell.
    Put(Pizza, 1, 2, GridCellState::HalfOpen);
    app.RunFrames(1);
    ASSERT_TRUE(GoA().Interactable());

    BusLog log;
    ASSERT_TRUE(Tap(screen_objects::GO_BUTTON_A));
    // The order matters as much as the content: all items leave the board in slot order, then the
    // day passes, and the completion comes last.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Consume Food_Lv1_Bread", "Consume Food_Lv1_Bread", "Consume Food_Lv3_Pizza",
                                        "LifeProgressed event", "EventCompleted event_1 1"}));
    EXPECT_EQ(CountOnBoard(Bread), 0);
    EXPECT_EQ(CountOnBoard(Pizza), 1) << "the pizza on the half-open cell stays";

    // Both cards moved on to the second event; the coins were paid and the reward is the next one's.
    EXPECT_EQ(Get<EventDisplay>("ChoiceA")->CurrentEventSettings(), &Events()[1]);
    EXPECT_EQ(Get<EventDisplay>("ChoiceB")->CurrentEventSettings(), &Events()[1]);
    EXPECT_EQ(Get<engine::ui::Text>("EventDescription")->GetText(), Events()[1].eventDescription);
    EXPECT_EQ(Part("ChoiceB", "Description")->GetComponent<engine::ui::Text>()->GetText(),
              Events()[1].choiceBDescription);
    // The player starts with 100 coins and is paid the first event's reward; the reward label by
    // then already offers that of the second.
    EXPECT_EQ(ServiceLocator::Get<CurrencyService>()->GetCurrencyAmount(Currency::Coins),
              100 + Events()[0].currencyReward);
    EXPECT_EQ(Get<engine::ui::Text>("CoinsTotal")->GetText(), "$ " + std::to_string(100 + Events()[0].currencyReward));
    EXPECT_EQ(Get<engine::ui::Text>("CoinsReward")->GetText(), "+ $" + std::to_string(Events()[1].currencyReward));
}

TEST_F(EventDisplayTest, ItemsThatAreMergingCannotBeHandedIn) {
    // The first event's choice A asks for two breads. While they merge they stand in no cell,
    // and the board announces the change only when the merge is done.
    Boot(OnlyGenerators);
    CloseTutorial();
    Put(Bread, 2, 2);
    Put(Bread, 3, 2);
    ASSERT_TRUE(GoA().Interactable());
    // Dropped near the edge of the target cell, the bread takes a while to slide into place.
    const engine::Vec2 edge = CellOnScreen(3, 2) + engine::Vec2{50.0f, 0.0f};
    PressAt(CellOnScreen(2, 2));
    engine::Input::FeedPointerMove(edge);
    app.RunFrames(1);
    ReleaseAt(edge);
    // Without a merge under way the rest would prove nothing, so the test stops here if it
    // finished at once.
    ASSERT_EQ(Board().MergesInProgress(), 1u);

    BusLog log;
    // The tap lands because the button still looks enabled: it has had no news of the board
    // change. The refusal therefore has to come from the press itself, which also turns the button
    // off.
    ASSERT_TRUE(Tap(screen_objects::GO_BUTTON_A));
    ASSERT_EQ(Board().MergesInProgress(), 1u) << "the press came while the breads merged";
    EXPECT_EQ(ServiceLocator::Get<NeedsAndEventsService>()->CurrentEvent(), 0) << "nothing was handed in";
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(GoA().Interactable());
    RunGameSeconds(2.0);
    EXPECT_EQ(CountOnBoard(GridElementId::Food_Lv2_Sandwitch), 1) << "the merge went on";
}

TEST_F(EventDisplayTest, ArrowsShowTheSizeAndDirectionOfEachStatChange) {
    struct Arrows {
        float amount;
        bool more1, more2, less1, less2;
    };
    // Zero still shows one upward arrow. A second arrow appears for larger amounts in either
    // direction: 0.05 gives one and 0.1 two, -0.05 gives one and -0.2 two. Static storage lets the
    // config lambda below read the table without capturing it.
    static constexpr Arrows cases[] = {
        {0.0f, true, false, false, false},   {0.05f, true, false, false, false}, {0.1f, true, true, false, false},
        {-0.05f, false, false, true, false}, {-0.2f, false, false, true, true},
    };
    // One event per case; the last event names no second stat.
    Boot([](nlohmann::json& config) {
        auto& events = config["eventsSettings"];
        // Case i goes to event i, so the loop further down meets the cases in order by skipping
        // one event after each. The five cases fill events 0 to 4.
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            events[i]["choiceAStatId1Amount"] = cases[i].amount;
            // The second stat is named for each case, as the arrows of a stat that is not set
            // would be hidden with its whole preview.
            events[i]["choiceAStatId2"] = static_cast<std::int32_t>(StatId::Health);
            events[i]["choiceAStatId2Amount"] = cases[i].amount;
        }
        // Event 5, reached after the fifth skip, is the one checked after the loop.
        events[std::size(cases)]["choiceAStatId2"] = 0;
    });
    CloseTutorial();
    for (const Arrows& c : cases) {
        SCOPED_TRACE(c.amount);
        for (const char* stat : {"Stats/Stat1", "Stats/Stat2"}) {
            SCOPED_TRACE(stat);
            const std::string prefix = std::string(stat) + "/";
            EXPECT_TRUE(Shown(Part("ChoiceA", stat)));
            EXPECT_EQ(Shown(Part("ChoiceA", prefix + "More1")), c.more1);
            EXPECT_EQ(Shown(Part("ChoiceA", prefix + "More2")), c.more2);
            EXPECT_EQ(Shown(Part("ChoiceA", prefix + "Less1")), c.less1);
            EXPECT_EQ(Shown(Part("ChoiceA", prefix + "Less2")), c.less2);
        }
        // Moves both cards to the next event and so to the next case.
        Skip("ChoiceA");
    }
    EXPECT_TRUE(Shown(Part("ChoiceA", "Stats/Stat1")));
    EXPECT_FALSE(Shown(Part("ChoiceA", "Stats/Stat2"))) << "no second stat: the whole preview is hidden";
}

TEST_F(EventDisplayTest, TheSkipControlCompletesOnEveryThirdPressAndTakesNothing) {
    Boot(BreadBreadPizza);
    CloseTutorial();
    Put(Bread, 2, 2);
    auto* service = ServiceLocator::Get<NeedsAndEventsService>();
    BusLog log;
    // The index after each press: presses 3 and 6 complete an event, the others change nothing.
    // That the fourth and fifth press leave it at 1 shows the count starts again after a
    // completion.
    const int expectedIndex[] = {0, 0, 1, 1, 1, 2};
    for (int press = 0; press < 6; ++press) {
        Tap(*Part("ChoiceA", "Badge/SkipButton"));
        EXPECT_EQ(service->CurrentEvent(), expectedIndex[press]) << "after press " << press + 1;
    }
    // No Consume line may appear, although a bread the choice asks for lies on the board.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LifeProgressed event", "EventCompleted event_1 1",
                                                   "LifeProgressed event", "EventCompleted event_2 1"}));
    EXPECT_EQ(CountOnBoard(Bread), 1);
}

TEST_F(EventDisplayTest, AStatNameBubbleHidesTwoGameSecondsAfterTheLastTap) {
    Boot();
    CloseTutorial();
    engine::SceneObject& icon = *Part("ChoiceA", "Stats/Stat1/IconBG");
    engine::SceneObject* bubble = Part("ChoiceA", "Stats/Stat1/NameBubble");
    ASSERT_FALSE(Shown(bubble));
    const StatId stat = Events()[0].choiceAStatId1;
    Tap(icon);
    EXPECT_TRUE(Shown(bubble));
    EXPECT_EQ(bubble->FindChild("Text")->GetComponent<engine::ui::Text>()->GetText(),
              ServiceLocator::Get<LocalGameSettingsService>()->StatSettings()->GetStatDescription(stat).value_or("?"));
    RunGameSeconds(1.5);
    Tap(icon);  // the timer starts again
    RunGameSeconds(1.9);
    EXPECT_TRUE(Shown(bubble)) << "3.4 s after the first tap, 1.9 s after the second";
    // Brings the time since the second tap to 2.05 s, just over the limit.
    RunGameSeconds(0.15);
    EXPECT_FALSE(Shown(bubble));

    // Under a popup game time stands still, and so does the bubble's timer.
    Tap(icon);
    ASSERT_TRUE(Tap(screen_objects::SETTINGS_BUTTON));
    // Real time has to be used here, as game time does not advance under the popup. Five seconds
    // are well over the bubble's two, so a timer on real time would have hidden it.
    RunRealSeconds(5.0);
    EXPECT_TRUE(Shown(bubble));
    ASSERT_TRUE(Tap(screen_objects::SETTINGS_CLOSE_BUTTON));
    // The full two seconds are still left after the popup closes, since none of them passed
    // beneath it.
    RunGameSeconds(2.05);
    EXPECT_FALSE(Shown(bubble));
}

TEST_F(EventDisplayTest, AfterTheLastEventBothCardsKeepOfferingIt) {
    Boot([](nlohmann::json& config) {
        auto& events = config["eventsSettings"];
        // Keeps the first two events, so two skips reach the end.
        events.erase(events.begin() + 2, events.end());
    });
    CloseTutorial();
    // One event is completed from each card, so the shared index is advanced from both sides.
    Skip("ChoiceA");
    Skip("ChoiceB");
    // The index now equals the number of events and is no longer a valid position; the cards must
    // fall back to the last entry and not read past it.
    EXPECT_EQ(ServiceLocator::Get<NeedsAndEventsService>()->CurrentEvent(), 2);
    EXPECT_EQ(Get<EventDisplay>("ChoiceA")->CurrentEventSettings(), &Events().back());
    EXPECT_EQ(Get<EventDisplay>("ChoiceB")->CurrentEventSettings(), &Events().back());
    EXPECT_TRUE(Popups().IsShown(PopupType::EndGame));
}

}  // namespace
}  // namespace game::uitest
