// Faults a player's hands find in the first minutes: wobbling taps, careless drops, a full
// board, a control the player should never have, and controls over board cells on tall phones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "game/board/MergeBoardObjects.h"
#include "game/board/MergeGridInputHandler.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/EnergyService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/ui/feedback/ToastDisplay.h"

namespace game::uitest {
namespace {

// A tap on the basket costs one energy and makes one item; the tests expect it at cell (3, 4)
// after a boot with OnlyGenerators.
constexpr auto Basket = GridElementId::Personal_Generator;
constexpr auto Bread = GridElementId::Food_Lv1_Bread;

// The helpers look up the board, the services and the buttons anew on each call, so they stay
// right when a test boots the screen again inside its body.
class PlayerHandsTest : public GameScreenTest {
protected:
    /// Pretends to be the phone (or, for "", the default headless screen) from now on.
    static void UseDevice(const std::string& name) {
        if (name.empty()) return;
        const auto profile = engine::LoadDeviceProfile(name);
        ASSERT_TRUE(profile) << profile.Error();
        engine::ApplyDeviceProfile(*profile, profile->screenSize);
    }
    std::int32_t Energy() { return ServiceLocator::Get<EnergyService>()->EnergyAmount(); }
    // Counts whatever occupies a cell, the basket included, so a test compares the number before
    // and after an action and does not rely on a fixed total.
    int Items() {
        int count = 0;
        for (std::int32_t x = 0; x < Board().Columns(); ++x) {
            for (std::int32_t y = 0; y < Board().Rows(); ++y) count += Board().CellAt(x, y)->HasElement() ? 1 : 0;
        }
        return count;
    }
    engine::ui::Button& GoA() { return *ButtonNamed(screen_objects::GO_BUTTON_A); }
    // One frame runs between the move and the release, so the screen sees the pointer held at its
    // new place before it is let go. Without that frame the press and the drop would follow each
    // other with no drag between them.
    void DragPointer(engine::Vec2 from, engine::Vec2 to) {
        PressAt(from);
        engine::Input::FeedPointerMove(to);
        app.RunFrames(1);
        ReleaseAt(to);
    }
    ToastDisplay& Toast() { return *Find<ToastDisplay>(); }
};

// The list is built on the first call and kept. The empty name comes first and stands for the
// default headless screen; if the profiles cannot be loaded it is the only entry.
const std::vector<std::string>& Devices() {
    static const std::vector<std::string> devices = [] {
        std::vector<std::string> names{""};
        const auto profiles = engine::LoadDeviceProfiles();
        if (profiles) {
            for (const auto& profile : *profiles) names.push_back(profile.name);
        }
        return names;
    }();
    return devices;
}

TEST_F(PlayerHandsTest, AFingerTapThatWobblesFivePixelsStillTapsOnEveryPhone) {
    for (const std::string& device : {std::string("phone-notch"), std::string("phone-punch-hole")}) {
        SCOPED_TRACE(device);
        // Each pass starts over: engine state and services of the previous phone go first, then
        // the resource root and the device are set. The device has to be in place before Boot, so
        // that the screen is built for that phone's size and density.
        engine::ResetEngineState();
        ServiceLocator::Clear();
        engine::Resources::LocateDefaultRoot();
        UseDevice(device);
        Boot(OnlyGenerators);
        CloseTutorial();
        app.RunFrames(2);
        auto* input = Find<MergeGridInputHandler>();
        const engine::Vec2 basket = CellOnScreen(3, 4);
        ASSERT_EQ(Board().CellAt(3, 4)->GridElement()->GridElementId(), Basket);
        // Both numbers are taken before the press, because the tap is judged by its effect: one
        // energy less and one item more.
        const std::int32_t energy = Energy();
        const int items = Items();

        PressAt(basket);
        engine::Input::FeedPointerMove(basket + engine::Vec2{4.0f, 3.0f});  // five pixels away
        app.RunFrames(1);
        // The pointer has been held at the moved spot for a frame, so a threshold of five pixels
        // or less would already have turned the press into a drag.
        EXPECT_FALSE(input->IsDragging());
        ReleaseAt(basket + engine::Vec2{4.0f, 3.0f});
        EXPECT_EQ(Energy(), energy - 1) << "the wobbling tap made an item";
        EXPECT_EQ(Items(), items + 1);
        // The threshold follows the density: about nine density-independent pixels.
        EXPECT_NEAR(input->DragThreshold(),
                    BOARD_DRAG_THRESHOLD_DIPS * engine::Platform::Dpi() / MergeGridInputHandler::REFERENCE_DPI, 0.01f);
        // Ties the formula to the gesture above: the offset (4, 3) is 5 pixels long, so the
        // threshold has to lie above 5 on each tested phone.
        EXPECT_GT(input->DragThreshold(), 5.0f);

        // A deliberate drag still drags: the basket moves to an empty open cell.
        RunGameSeconds(1.0);
        const engine::Vec2 target = CellOnScreen(0, 0);
        ASSERT_FALSE(Board().CellAt(0, 0)->HasElement());
        // Opening the cell by hand makes the drop independent of the state the cell had after the
        // boot.
        Board().SetGridCellState({0, 0}, GridCellState::Open);
        DragPointer(basket, target);
        EXPECT_EQ(Board().CellAt(0, 0)->GridElement()->GridElementId(), Basket);
    }
}

TEST_F(PlayerHandsTest, AChoiceCardForgetsItemsThatLeftTheirOpenCells) {
    // The first event's choice A asks for two breads.
    Boot(OnlyGenerators);
    CloseTutorial();
    Put(Bread, 2, 2);
    Put(Bread, 3, 2);
    ASSERT_TRUE(GoA().Interactable());
    Board().SetGridCellState({4, 2}, GridCellState::HalfOpen);
    // The target must be empty, so that the drag is a plain move; another bread there could start
    // a merge.
    ASSERT_FALSE(Board().CellAt(4, 2)->HasElement());

    // Parked on a half-open cell, one bread no longer counts.
    DragPointer(CellOnScreen(3, 2), CellOnScreen(4, 2));
    ASSERT_EQ(Board().CellAt(4, 2)->GridElement()->GridElementId(), Bread);
    // The bread on (2, 2) still counts and the one on (4, 2) does not: one of the two needed is
    // left, so the button goes dark and the second tile loses its check mark.
    EXPECT_FALSE(GoA().Interactable());
    EXPECT_FALSE(Shown(Object("ChoiceA")->FindChild("Items")->FindChild("Item2")->FindChild("CheckMark")));
    ASSERT_TRUE(Tap(screen_objects::GO_BUTTON_A));
    EXPECT_EQ(ServiceLocator::Get<NeedsAndEventsService>()->CurrentEvent(), 0);

    // Two breads that start merging leave their cells at once: the card says so at once.
    Put(Bread, 3, 2);
    // The new bread on (3, 2) joins the one on (2, 2), which makes two on open cells again; the
    // bread on (4, 2) stays parked and uncounted.
    ASSERT_TRUE(GoA().Interactable());
    DragPointer(CellOnScreen(2, 2), CellOnScreen(3, 2) + engine::Vec2{40.0f, 0.0f});
    ASSERT_EQ(Board().MergesInProgress(), 1u);
    EXPECT_FALSE(GoA().Interactable());
}

TEST_F(PlayerHandsTest, AFullBoardSpendsNoEnergyAndSaysHowToMakeRoom) {
    Boot(OnlyGenerators);
    CloseTutorial();
    for (std::int32_t x = 0; x < Board().Columns(); ++x) {
        for (std::int32_t y = 0; y < Board().Rows(); ++y) {
            // Occupied cells are skipped, which keeps the basket in its place, and each filled
            // cell keeps the state it had, so the board becomes full without any cell being
            // opened.
            if (!Board().CellAt(x, y)->HasElement())
                Put(GridElementId::Active_Lv1_Beach, x, y, Board().CellAt(x, y)->GridCellState());
        }
    }
    // Taken after the filling, so the comparison covers the tap alone.
    const std::int32_t energy = Energy();
    const int items = Items();
    TapAt(CellOnScreen(3, 4));
    EXPECT_EQ(Energy(), energy);
    EXPECT_EQ(Items(), items);
    EXPECT_TRUE(Board().CellAt(3, 4)->GridElement()->IsShaking());
    ASSERT_TRUE(Toast().IsShown());
    EXPECT_NE(Toast().ShownText().find("full"), std::string::npos) << Toast().ShownText();
    EXPECT_NE(Toast().ShownText().find("merge"), std::string::npos) << "it says how to make room";
    // The extra 0.2 seconds put the check clearly past the toast's showing time, not on its very
    // edge.
    RunRealSeconds(ToastDisplay::SHOW_SECONDS + 0.2);
    EXPECT_FALSE(Toast().IsShown());
}

TEST_F(PlayerHandsTest, TheSkipControlExistsOnlyWithDebugControls) {
    Boot();
    CloseTutorial();
    // The button is expected to be absent from the badge, not just greyed out, so there is nothing
    // to tap.
    EXPECT_EQ(Object("ChoiceA")->FindChild("Badge")->FindChild("SkipButton"), nullptr);
    EXPECT_EQ(Object("ChoiceB")->FindChild("Badge")->FindChild("SkipButton"), nullptr);
    // Three taps are the number that skips an event on the real control below, so the badge is
    // tried with the same gesture.
    for (int i = 0; i < 3; ++i) Tap(*Object("ChoiceA")->FindChild("Badge"));
    EXPECT_EQ(ServiceLocator::Get<NeedsAndEventsService>()->CurrentEvent(), 0) << "three taps on the badge are free";

    // The flag is set before the reboot because the screen's objects are made during the boot; the
    // button is then looked up in the new screen.
    debugControls = true;
    Reboot();
    CloseTutorial();
    engine::SceneObject* skip = Object("ChoiceA")->FindChild("Badge")->FindChild("SkipButton");
    ASSERT_NE(skip, nullptr);
    for (int i = 0; i < 3; ++i) Tap(*skip);
    EXPECT_EQ(ServiceLocator::Get<NeedsAndEventsService>()->CurrentEvent(), 1);
}

TEST_F(PlayerHandsTest, TheCountdownAndTheRewardSayWhatTheyAre) {
    Boot();
    CloseTutorial();
    // A label that is missing or hidden gives "(none)", so a failure prints a readable text
    // instead of reading through a null pointer.
    auto text = [&](std::string_view name) {
        const auto* label = Get<engine::ui::Text>(name);
        return label != nullptr && Shown(&label->Object()) ? label->GetText() : std::string("(none)");
    };
    const auto* settings = ServiceLocator::Get<IConfigService>()->ConfigData()->Settings();
    // The amount comes from the loaded settings, so the caption is checked against the
    // configuration: an amount of 3 must read "+3 energy in".
    EXPECT_EQ(text("EnergyTimerCaption"), "+" + std::to_string(settings->refillEnergyAmount) + " energy in");
    // Cuts off the last four characters: "30 sec" has six, so the cut starts at 2 and gives "
    // sec". The text must have at least four characters, which "(none)" has too.
    EXPECT_EQ(text("EnergyTimer").substr(text("EnergyTimer").size() - 4), " sec");
    EXPECT_EQ(text("CoinsRewardCaption"), "Reward");
    // A search backwards from position 0 can match only at the start, so this tests for the prefix
    // "+ ".
    EXPECT_EQ(text("CoinsReward").rfind("+ ", 0), 0u) << text("CoinsReward");
}

TEST_F(PlayerHandsTest, NoControlLiesOverABoardCellOnAnyScreen) {
    for (const std::string& device : Devices()) {
        SCOPED_TRACE(device.empty() ? "headless 1080 x 1920" : device);
        engine::ResetEngineState();
        ServiceLocator::Clear();
        engine::Resources::LocateDefaultRoot();
        UseDevice(device);
        Boot();
        CloseTutorial();
        app.RunFrames(2);
        const engine::Vec2Int screen = engine::Platform::ScreenSize();
        // The centre and eight points near the edges of every cell: a finger presses anywhere on it.
        const float half = (CellOnScreen(1, 0).x - CellOnScreen(0, 0).x) * 0.45f;
        for (std::int32_t x = 0; x < Board().Columns(); ++x) {
            for (std::int32_t y = 0; y < Board().Rows(); ++y) {
                for (const engine::Vec2 offset : {engine::Vec2{0, 0}, engine::Vec2{-1, -1}, engine::Vec2{0, -1},
                                                  engine::Vec2{1, -1}, engine::Vec2{-1, 0}, engine::Vec2{1, 0},
                                                  engine::Vec2{-1, 1}, engine::Vec2{0, 1}, engine::Vec2{1, 1}}) {
                    // The offset is 0.45 of the distance between two cell centres: with centres
                    // 100 pixels apart the outer points lie 45 pixels from the centre, 5 short of
                    // the line halfway to the next cell.
                    const engine::Vec2 at = CellOnScreen(x, y) + offset * half;
                    // Checked as well as the raycast, because a point outside the screen could
                    // have no control over it and would then pass the next check.
                    EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < static_cast<float>(screen.x) &&
                                at.y < static_cast<float>(screen.y))
                        << "cell (" << x << ", " << y << ") is off the screen at " << at.x << ", " << at.y;
                    // Null means that no interface graphic takes a press at this point, so the
                    // finger reaches the board.
                    const engine::ui::Graphic* over = engine::ui::EventSystem::Raycast(at);
                    EXPECT_EQ(over, nullptr)
                        << "cell (" << x << ", " << y << ") lies under "
                        << (over != nullptr ? over->Object().Name() : "") << " at " << at.x << ", " << at.y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace game::uitest
