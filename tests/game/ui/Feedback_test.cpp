// What the screen answers to the player's hands: refusals, drags, held presses and earned badges.

#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "engine/storage/StoredSettings.h"
#include "game/board/GeneratorUnlockedEvent.h"
#include "game/board/IdleHint.h"
#include "game/board/MergeGridInputHandler.h"
#include "game/life/EnergyService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/GameLayout.h"
#include "game/ui/events/EventDisplay.h"
#include "game/ui/feedback/BadgeEarnedNotice.h"
#include "game/ui/feedback/FlightLayer.h"
#include "game/ui/feedback/GuidedFirstSteps.h"
#include "game/ui/feedback/ItemInfoDisplay.h"
#include "game/ui/feedback/RewardFlights.h"
#include "game/ui/feedback/ToastDisplay.h"
#include "game/ui/feedback/WantedItemHighlight.h"
#include "game/ui/popups/TutorialPopup.h"

namespace game::uitest {
namespace {

constexpr auto Bread = GridElementId::Food_Lv1_Bread;

// Shared helpers for tests that work the board by pointer. Those starting with only the generators
// rely on fixed cells: the basket at (3, 4) and the locked briefcase at (3, 5).
class FeedbackTest : public GameScreenTest {
protected:
    ToastDisplay& Toast() { return *Find<ToastDisplay>(); }
    std::int32_t Energy() { return ServiceLocator::Get<EnergyService>()->EnergyAmount(); }
    // Gives null for an empty cell. The cell itself is not checked, so the coordinates must lie on
    // the board.
    GridElement* At(std::int32_t x, std::int32_t y) { return Board().CellAt(x, y)->GridElement(); }
    // Leaves the pointer down: the caller looks at what the held press shows and must then release
    // it, or the next press starts from a pointer still in use.
    void Hold(engine::Vec2 at, double seconds) {
        PressAt(at);
        RunRealSeconds(seconds);
    }
};

TEST_F(FeedbackTest, RefusalsShakeAndSayWhy) {
    Boot(OnlyGenerators);
    CloseTutorial();
    // The briefcase waits locked for its game action.
    ASSERT_EQ(Board().CellAt(3, 5)->GridCellState(), GridCellState::Locked);
    // A locked generator must answer at once: the shake and the toast are checked without running
    // a frame.
    TapAt(CellOnScreen(3, 5));
    EXPECT_TRUE(At(3, 5)->IsShaking());
    ASSERT_TRUE(Toast().IsShown());
    // Looks for a key word and not the full sentence, so the rest of the wording can change
    // freely.
    EXPECT_NE(Toast().ShownText().find("Locked"), std::string::npos) << Toast().ShownText();

    // Out of energy: the basket shakes, nothing is spent.
    ServiceLocator::Get<EnergyService>()->ChangeEnergyAmount(-Energy());
    TapAt(CellOnScreen(3, 4));
    // Stays at zero and does not go negative, though the tap was made on a generator that costs
    // energy.
    EXPECT_EQ(Energy(), 0);
    EXPECT_TRUE(At(3, 4)->IsShaking());
    EXPECT_NE(Toast().ShownText().find("energy"), std::string::npos) << Toast().ShownText();

    // A bread dropped on a closed cell eases home and says only open cells take it.
    Put(Bread, 2, 2);
    ASSERT_EQ(Board().CellAt(0, 0)->GridCellState(), GridCellState::Closed);
    PressAt(CellOnScreen(2, 2));
    engine::Input::FeedPointerMove(CellOnScreen(0, 0));
    app.RunFrames(1);
    ReleaseAt(CellOnScreen(0, 0));
    // The bread belongs to its old cell from the moment of release, while its picture is still
    // travelling back. Only the picture takes time, not the state of the board.
    EXPECT_EQ(At(2, 2)->GridElementId(), Bread);
    EXPECT_TRUE(At(2, 2)->IsMoving()) << "on its way back, not there at once";
    EXPECT_NE(Toast().ShownText().find("open cells"), std::string::npos) << Toast().ShownText();
    // Enough game time for the way home to end.
    RunGameSeconds(0.3);
    EXPECT_FALSE(At(2, 2)->IsMoving());
}

TEST_F(FeedbackTest, TheHeldItemLiftsAndTheCellUnderItTellsWhatADropWouldDo) {
    Boot(OnlyGenerators);
    CloseTutorial();
    Put(Bread, 2, 2);
    Put(Bread, 4, 2);
    PressAt(CellOnScreen(2, 2));
    // Taken right after the press, so the lift can still be checked on the same item once the
    // pointer has moved elsewhere.
    GridElement* held = At(2, 2);
    // One held bread is carried over four cells in turn without a release, so each preview must
    // replace the one before it. The basket gives None, unlike the closed cell's Refused: it takes
    // no bread, yet it is not shown as a refusal.
    const std::pair<engine::Vec2Int, MergeGrid::DropOutcome> cases[] = {
        {{4, 2}, MergeGrid::DropOutcome::Merge},    // the other bread
        {{2, 3}, MergeGrid::DropOutcome::Move},     // an empty open cell
        {{0, 0}, MergeGrid::DropOutcome::Refused},  // a closed one
        {{3, 4}, MergeGrid::DropOutcome::None},     // the basket: no recipe, it simply goes home
    };
    for (const auto& [cell, outcome] : cases) {
        engine::Input::FeedPointerMove(CellOnScreen(cell.x, cell.y));
        app.RunFrames(1);
        EXPECT_EQ(Board().ShownDropPreview(), outcome) << cell.x << ", " << cell.y;
    }
    EXPECT_TRUE(held->IsLifted());
    ReleaseAt(CellOnScreen(3, 4));
    EXPECT_FALSE(held->IsLifted());
    // The release clears the preview along with the lift, with no frame needed in between.
    EXPECT_EQ(Board().ShownDropPreview(), MergeGrid::DropOutcome::None);
}

TEST_F(FeedbackTest, AHeldPressTellsWhatTheItemIsAndIsNoTap) {
    Boot(OnlyGenerators);
    CloseTutorial();
    Put(Bread, 2, 2);
    auto* info = Find<ItemInfoDisplay>();
    // A tenth of a second over the threshold, so the frame in which the hold is recognised has
    // surely passed.
    Hold(CellOnScreen(2, 2), MergeGridInputHandler::ITEM_INFO_HOLD_SECONDS + 0.1);
    ASSERT_TRUE(info->IsShown());
    EXPECT_EQ(info->ShownElement(), Bread);
    auto text = [&](const char* name) {
        return Object("ItemInfoCard")->FindChild(name)->GetComponent<engine::ui::Text>()->GetText();
    };
    EXPECT_EQ(text("Name"), "Bread");
    // rfind with position 0 can match only at the very start, so this tests for the prefix "1 of "
    // and leaves the length of the chain open.
    EXPECT_EQ(text("ChainPlace").rfind("1 of ", 0), 0u) << text("ChainPlace");
    EXPECT_NE(text("Next").find("Sandwich"), std::string::npos) << text("Next");
    ReleaseAt(CellOnScreen(2, 2));
    EXPECT_FALSE(info->IsShown());

    // Held on the basket, the release makes no item.
    const std::int32_t energy = Energy();
    // The same gesture on a generator, where a release taken for a tap would cost energy and make
    // an item.
    Hold(CellOnScreen(3, 4), MergeGridInputHandler::ITEM_INFO_HOLD_SECONDS + 0.1);
    EXPECT_EQ(info->ShownElement(), GridElementId::Personal_Generator);
    ReleaseAt(CellOnScreen(3, 4));
    // Unchanged energy is the proof that the release did not count as a tap; the quick tap below
    // costs exactly one.
    EXPECT_EQ(Energy(), energy);
    // A quick tap still taps.
    TapAt(CellOnScreen(3, 4));
    EXPECT_EQ(Energy(), energy - 1);
    EXPECT_FALSE(info->IsShown());
}

TEST_F(FeedbackTest, AHeldPressOnAnItemMarksTheChoicesThatAskForIt) {
    Boot(OnlyGenerators);
    CloseTutorial();
    // The first event: choice A asks for two breads, choice B for a sandwich.
    const EventsSettings* event = Get<EventDisplay>("ChoiceA")->CurrentEventSettings();
    // These four checks pin down what the config must say for the expected marks below. If the
    // first event changes, the test stops here and not at a puzzling mark.
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->choiceARequiredGridElementId, Bread);
    ASSERT_EQ(event->choiceARequiredGridElementId2, Bread);
    ASSERT_EQ(event->choiceBRequiredGridElementId, GridElementId::Food_Lv2_Sandwitch);
    Put(Bread, 2, 2);
    Put(GridElementId::Food_Lv2_Sandwitch, 3, 2);
    auto& a = *Get<WantedItemHighlight>("ChoiceA");
    auto& b = *Get<WantedItemHighlight>("ChoiceB");
    // Packs a card's state into a short text: "ring12" is a highlighted card with its first two
    // slots marked, "-" a card with nothing. Slots are asked for from 0 and written from 1. A mark
    // on a card without its ring would show too, as "-1".
    auto marks = [](const WantedItemHighlight& h) {
        return std::string(h.IsHighlighted() ? "ring" : "-") + (h.IsSlotMarked(0) ? "1" : "") +
               (h.IsSlotMarked(1) ? "2" : "") + (h.IsSlotMarked(2) ? "3" : "");
    };
    EXPECT_EQ(marks(a) + " " + marks(b), "- -") << "nothing before a press";

    const double hold = MergeGridInputHandler::ITEM_INFO_HOLD_SECONDS + 0.1;
    Hold(CellOnScreen(2, 2), hold);
    // One held bread marks both bread slots, since the highlight shows where the item is wanted
    // and not how many are at hand.
    EXPECT_EQ(marks(a) + " " + marks(b), "ring12 -") << "a bread: both of A's slots";
    ReleaseAt(CellOnScreen(2, 2));
    EXPECT_EQ(marks(a) + " " + marks(b), "- -") << "the release puts them away";

    Hold(CellOnScreen(3, 2), hold);
    EXPECT_EQ(marks(a) + " " + marks(b), "- ring1") << "a sandwich: B";
    ReleaseAt(CellOnScreen(3, 2));

    Hold(CellOnScreen(3, 4), hold);
    // Also shows that the marks of the earlier holds do not linger.
    EXPECT_EQ(marks(a) + " " + marks(b), "- -") << "the basket: no choice asks for it";
    ReleaseAt(CellOnScreen(3, 4));
}

TEST_F(FeedbackTest, AQuickTapStaysATapWhenFramesAreSlowOrTheReleaseArrivesLate) {
    Boot(OnlyGenerators);
    CloseTutorial();
    auto* info = Find<ItemInfoDisplay>();
    const engine::Vec2 basket = CellOnScreen(3, 4);
    constexpr double HOLD = MergeGridInputHandler::ITEM_INFO_HOLD_SECONDS;
    // A phone drawing slowly: the finger touches as a frame begins and lifts 80 ms later, and
    // the release reaches the game one frame late.
    for (const float frame : {0.4f, 1.0f}) {
        // At these steps a single frame may last as long as a whole hold, so counting frames or
        // frame time would take a tap for a held press.
        app.App().SetFixedDeltaTime(frame);
        const std::int32_t energy = Energy();
        // The moment the next frame begins: at time 10.0 with frames of 0.4 s the finger touches
        // at 10.4.
        const double pressedAt = engine::Time::RealTime() + frame;
        engine::Input::FeedPointerDown(basket, pressedAt);
        // Two frames pass with the pointer down before the release is delivered, though by its own
        // time stamp it came 0.08 s after the press. The length of the press must be taken from
        // the stamps.
        app.RunFrames(2);
        engine::Input::FeedPointerUp(basket, pressedAt + 0.08);
        app.RunFrames(1);
        EXPECT_EQ(Energy(), energy - 1) << "frames of " << frame << " s";
        EXPECT_FALSE(info->IsShown()) << "frames of " << frame << " s";
        // Lets the first round settle before the frame length changes and the next press comes.
        RunRealSeconds(1.0);
    }
    // A press held still on those frames still shows the info, and its release makes nothing.
    {
        const std::int32_t energy = Energy();
        // The frame length is still the 1.0 s of the loop's last round, so the three frames that
        // follow are far longer than the hold.
        engine::Input::FeedPointerDown(basket, engine::Time::RealTime() + 0.4);
        app.RunFrames(3);
        EXPECT_TRUE(info->IsShown());
        // This release comes after the info is up and is not dated back, so it ends a hold and
        // costs no energy.
        ReleaseAt(basket);
        EXPECT_EQ(Energy(), energy);
        EXPECT_FALSE(info->IsShown());
    }
    // At a smooth frame rate a release that happened 80 ms after the press but reached the game
    // long after, when the info already shows, is still a tap.
    app.App().SetFixedDeltaTime(engine::test::HeadlessApp::DEFAULT_FIXED_DT);
    const std::int32_t energy = Energy();
    const double pressedAt = engine::Time::RealTime();
    engine::Input::FeedPointerDown(basket, pressedAt);
    // Long enough for the info to open, as the game has not yet heard that the finger was lifted.
    RunRealSeconds(HOLD + 0.2);
    ASSERT_TRUE(info->IsShown());
    // Dated back to 0.08 s after the press, which turns the hold into a tap after the fact: the
    // info closes and the basket makes its item for one energy.
    engine::Input::FeedPointerUp(basket, pressedAt + 0.08);
    app.RunFrames(1);
    EXPECT_EQ(Energy(), energy - 1);
    EXPECT_FALSE(info->IsShown());
}

TEST_F(FeedbackTest, GoSendsTheItemsFlyingToTheCardAndTheCoinsToTheTotal) {
    Boot(OnlyGenerators);
    CloseTutorial();
    Put(Bread, 2, 2);
    Put(Bread, 3, 2);
    auto* flights = Find<FlightLayer>();
    ASSERT_TRUE(Tap(screen_objects::GO_BUTTON_A));
    // The event moves on at once; the flights are only pictures and hold nothing up.
    ASSERT_EQ(ServiceLocator::Get<NeedsAndEventsService>()->CurrentEvent(), 1);
    // Each bread handed in has its own flight, while the reward is always the same number of
    // coins, whatever the amount paid.
    EXPECT_EQ(flights->FlightsInAir(), 2 + RewardFlights::COINS_PER_REWARD) << "two breads and the coins";
    // Real seconds, with half a second to spare over a single flight for those that start later.
    RunRealSeconds(FlightLayer::FLIGHT_SECONDS + 0.5);
    EXPECT_EQ(flights->FlightsInAir(), 0);
    app.RunFrames(1);
    // Checked a frame after the count reaches zero, so that the scene objects are shown to be gone
    // too and not just left out of the count.
    EXPECT_EQ(Object("Flight"), nullptr) << "every flight is gone once it landed";
}

TEST_F(FeedbackTest, AnUnlockedGeneratorHasItsMoment) {
    Boot(OnlyGenerators);
    CloseTutorial();
    ASSERT_EQ(Board().CellAt(3, 5)->GridCellState(), GridCellState::Locked);
    // Sends the unlock straight on the bus, without playing the game action that would lead to it.
    // The id comes from the item in the locked cell, so the event names that generator.
    qmodules::events::EventBus::singleton().Send(GeneratorUnlockedEvent(At(3, 5)->GridElementId()));
    // The cell is open as soon as the event is sent; the lock and the hop that follow are for
    // show.
    EXPECT_EQ(Board().CellAt(3, 5)->GridCellState(), GridCellState::Open);
    EXPECT_NE(Board().CellAt(3, 5)->Object().FindChild("BrokenLock"), nullptr) << "the lock breaks away";
    // A few frames in, the hop is under way and the scale has left one. Right after the event it
    // may not have changed yet.
    app.RunFrames(5);
    EXPECT_NE(At(3, 5)->VisualsTransform()->LocalScale(), engine::Vec3::One()) << "the generator hops";
    // Both effects must clean up after themselves: the lock object goes and the scale returns
    // exactly to one.
    RunGameSeconds(1.0);
    EXPECT_EQ(Board().CellAt(3, 5)->Object().FindChild("BrokenLock"), nullptr);
    EXPECT_EQ(At(3, 5)->VisualsTransform()->LocalScale(), engine::Vec3::One());
}

TEST_F(FeedbackTest, AfterFiveIdleSecondsTwoItemsThatMergePulseUntilThePlayerTouches) {
    Boot(OnlyGenerators);
    auto* hint = Find<IdleHint>();
    // Real time, because game time stands still under the tutorial; a hint counting real seconds
    // would show here.
    RunRealSeconds(IdleHint::IDLE_SECONDS + 1.0);
    EXPECT_FALSE(hint->IsHinting()) << "not while the tutorial holds the game";
    CloseTutorial();
    Put(Bread, 1, 2);
    Put(Bread, 4, 2);
    RunGameSeconds(IdleHint::IDLE_SECONDS - 0.5);
    EXPECT_FALSE(hint->IsHinting());
    // Together with the wait above this makes half a second more than the idle time, so the hint
    // begins between the two checks.
    RunGameSeconds(1.0);
    ASSERT_TRUE(hint->IsHinting());
    EXPECT_EQ(hint->HintedCells(), (std::vector<engine::Vec2Int>{{1, 2}, {4, 2}}));
    EXPECT_GT(At(1, 2)->VisualsTransform()->LocalScale().x, 1.0f);

    // Any press stops it; with no pair left, the generator to tap is shown.
    PressAt(CellOnScreen(4, 2));
    EXPECT_FALSE(hint->IsHinting());
    // The scale must be back at exactly one on the press itself, or the bread would stay enlarged
    // after the hint.
    EXPECT_EQ(At(1, 2)->VisualsTransform()->LocalScale(), engine::Vec3::One());
    ReleaseAt(CellOnScreen(4, 2));
    // Takes one of the two breads away, so no pair is left to hint at.
    Board().ConsumeGridElement(*Board().CellAt(4, 2));
    // The idle time is counted afresh from the last touch, so a whole one has to pass again.
    RunGameSeconds(IdleHint::IDLE_SECONDS + 0.5);
    ASSERT_TRUE(hint->IsHinting());
    EXPECT_EQ(hint->HintedCells(), (std::vector<engine::Vec2Int>{{3, 4}})) << "the basket";
}

TEST_F(FeedbackTest, ANewPlayerIsGuidedThroughAFirstTapAndMergeOnceAndFindsTheWholeTutorialInSettings) {
    Boot(OnlyGenerators);
    auto* guide = Find<GuidedFirstSteps>();
    auto* tutorial = Find<TutorialPopup>();
    const GameLayout layout = GameLayout::Load();
    EXPECT_EQ(tutorial->TextToShow(), layout.Text("tutorial.welcome")) << "a few lines, not a wall of text";
    // Frames run so that a guide which ignored the open tutorial would have had the chance to
    // show.
    app.RunFrames(2);
    EXPECT_FALSE(guide->IsShowing()) << "not over the tutorial";
    CloseTutorial();
    app.RunFrames(1);
    ASSERT_TRUE(guide->IsShowing());
    EXPECT_EQ(guide->CurrentStep(), GuidedFirstSteps::Step::Tap);
    EXPECT_EQ(guide->PointedCell(), (engine::Vec2Int{3, 4})) << "the basket";

    TapAt(CellOnScreen(3, 4));
    // The tap on the basket is enough to move the guide on, before any frame runs.
    EXPECT_EQ(guide->CurrentStep(), GuidedFirstSteps::Step::Merge);
    // Two breads guarantee a pair, whatever item the basket has just made.
    Put(Bread, 1, 2);
    Put(Bread, 5, 2);
    RunGameSeconds(0.5);
    EXPECT_TRUE(guide->IsShowing());
    // The guide is free to choose its pair, so the test reads where the finger starts and does not
    // assume one of the breads.
    const engine::Vec2Int from = guide->PointedCell();
    ASSERT_NE(At(from.x, from.y), nullptr);
    // The player follows the finger: the item it starts on merges with its match.
    const GridElementId item = At(from.x, from.y)->GridElementId();
    // An impossible cell stands for "no match found" and is ruled out after the search.
    engine::Vec2Int match{-1, -1};
    for (std::int32_t x = 0; x < Board().Columns(); ++x) {
        for (std::int32_t y = 0; y < Board().Rows(); ++y) {
            // The match must be another cell with the same item and must be open. If several
            // qualify the last one found is used, as any of them merges.
            if (engine::Vec2Int{x, y} != from && At(x, y) != nullptr && At(x, y)->GridElementId() == item &&
                Board().CellAt(x, y)->GridCellState() == GridCellState::Open) {
                match = {x, y};
            }
        }
    }
    ASSERT_NE(match.x, -1);
    PressAt(CellOnScreen(from.x, from.y));
    engine::Input::FeedPointerMove(CellOnScreen(match.x, match.y));
    app.RunFrames(1);
    ReleaseAt(CellOnScreen(match.x, match.y));
    // Time for the merge to finish, since the guide is done with the merge and not with the drop.
    RunGameSeconds(1.5);
    EXPECT_EQ(guide->CurrentStep(), GuidedFirstSteps::Step::Done);
    EXPECT_FALSE(guide->IsShowing());
    // The stored value is what keeps the guide away at the next start, which the reboot below puts
    // to the test.
    EXPECT_EQ(engine::StoredSettings::Default().GetInt(GuidedFirstSteps::STORED_SETTINGS_KEY), 1);

    // The next start of the same installation shows no finger.
    Reboot(OnlyGenerators);
    CloseTutorial();
    app.RunFrames(2);
    // Looked up again, because the pointer from before the reboot belongs to the earlier screen.
    EXPECT_FALSE(Find<GuidedFirstSteps>()->IsShowing());

    // The whole how-to-play is one button away in the settings.
    ASSERT_TRUE(Tap(screen_objects::SETTINGS_BUTTON));
    // Popups stop game time, so the wait for the settings to open has to be in real seconds.
    RunRealSeconds(0.5);
    ASSERT_TRUE(Tap(screen_objects::HOW_TO_PLAY_BUTTON));
    // The list must hold the tutorial alone, so the settings popup has given way to it and does
    // not stay underneath.
    EXPECT_EQ(Popups().ShownPopups(), std::vector<PopupType>{PopupType::Tutorial});
    // The same popup class shows the short welcome at the start and the full text from here.
    EXPECT_EQ(Find<TutorialPopup>()->TextToShow(), layout.Text("tutorial.body"));
}

TEST_F(FeedbackTest, ATapOnTheDimmedScreenAroundAPopupClosesItWhenItHasACloseButton) {
    Boot(OnlyGenerators);
    const engine::Vec2 outside{540.0f, 60.0f};  // over the top bar, outside every popup's panel
    RunRealSeconds(0.5);
    TapAt(outside);
    EXPECT_TRUE(Popups().ShownPopups().empty()) << "the tutorial";
    // Read before the taps beside the popups, so that any energy gained by a tap falling through
    // would show at the end.
    const std::int32_t energy = Energy();
    for (const auto button : {screen_objects::SETTINGS_BUTTON, screen_objects::PHONE_BUTTON}) {
        ASSERT_TRUE(Tap(button));
        RunRealSeconds(0.5);
        // Makes sure exactly one popup is open, so the two counts below tell a kept popup from a
        // closed one.
        ASSERT_EQ(Popups().ShownPopups().size(), 1u);
        // A spot of the panel with no control on it: the settings' title, the phone's middle.
        engine::SceneObject& content =
            *Object(button == screen_objects::SETTINGS_BUTTON ? "SettingsPopup" : "PhonePopup")->FindChild("Content");
        // The settings are tapped on their title, as the centre of their panel could hit a control
        // and change something; the phone has nothing at its centre.
        TapAt(CenterOf(button == screen_objects::SETTINGS_BUTTON ? *content.FindChild("Title") : content));
        EXPECT_EQ(Popups().ShownPopups().size(), 1u) << "a tap on the panel itself keeps it";
        TapAt(outside);
        EXPECT_TRUE(Popups().ShownPopups().empty()) << button;
    }
    EXPECT_EQ(Energy(), energy) << "and nothing reached the refill button under the backdrop";
}

TEST_F(FeedbackTest, AnEarnedBadgeShowsAToastAndADotUntilThePhoneIsOpened) {
    // Has to be set before Boot, as the skip control used below is part of what it turns on.
    debugControls = true;
    Boot();
    CloseTutorial();
    auto* notice = Find<BadgeEarnedNotice>();
    auto* service = ServiceLocator::Get<NeedsAndEventsService>();
    engine::SceneObject* skip = Object("ChoiceA")->FindChild("Badge")->FindChild("SkipButton");
    const std::size_t events = service->GetEventsSettings().size();
    // Stops at the first badge or on reaching the last event. The second condition ends the loop
    // even if the config gives no badge along choice A, and the check below then reports it.
    while (!notice->HasUnseenBadge() && static_cast<std::size_t>(service->CurrentEvent()) + 1 < events) {
        // Three presses complete one event, so the badge condition is tested again after each
        // event.
        for (int i = 0; i < 3; ++i) Tap(*skip);
    }
    ASSERT_TRUE(notice->HasUnseenBadge()) << "some badge is earned along the A choices";
    ASSERT_FALSE(service->EarnedBadges().empty());
    // Tests for the prefix only, since which badge comes first depends on the config.
    EXPECT_EQ(Toast().ShownText().rfind("Badge earned: ", 0), 0u) << Toast().ShownText();
    RunRealSeconds(ToastDisplay::SHOW_SECONDS + 0.2);
    EXPECT_TRUE(notice->HasUnseenBadge()) << "the dot stays after the toast";
    ASSERT_TRUE(Tap(screen_objects::PHONE_BUTTON));
    // Opening the phone is what marks the badge as seen; the toast running out has just been shown
    // not to.
    EXPECT_FALSE(notice->HasUnseenBadge());
}

}  // namespace
}  // namespace game::uitest
