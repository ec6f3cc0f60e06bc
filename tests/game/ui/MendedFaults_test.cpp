// Faults mended on the game screen: presses the interface takes never reach the board, nor does
// the rest of a gesture a popup opened under, and restarting begins a new run instead of
// reloading the screen over the old state.

#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/config/ConfigData.h"
#include "game/config/GameActionType.h"
#include "game/config/GridElementType.h"
#include "game/config/IConfigService.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyService.h"
#include "game/life/GameActionsService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/startup/TimeScaleService.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/bar/DaysBarDisplay.h"
#include "game/ui/feedback/ItemInfoDisplay.h"
#include "game/ui/stats/StatsController.h"
#include "game/ui/stats/StatsDisplay.h"
#include "qmodules/config/OfflineVariantSelector.h"

namespace game::uitest {
namespace {

constexpr auto Basket = GridElementId::Personal_Generator;

class MendedFaultsTest : public GameScreenTest {
protected:
    std::int32_t Energy() { return ServiceLocator::Get<EnergyService>()->EnergyAmount(); }
    int Items() {
        int count = 0;
        for (std::int32_t x = 0; x < Board().Columns(); ++x) {
            for (std::int32_t y = 0; y < Board().Rows(); ++y) count += Board().CellAt(x, y)->HasElement() ? 1 : 0;
        }
        return count;
    }
    std::int32_t InitialEnergy() {
        return ServiceLocator::Get<IConfigService>()->ConfigData()->Settings()->initialEnergy;
    }
};

TEST_F(MendedFaultsTest, APressOnAControlOrUnderAPopupNeverReachesTheBoard) {
    Boot(OnlyGenerators);
    // A generator in the open cell under the tutorial's button (a second basket unless one stands
    // there already): closing the tutorial over a generator must not spend energy.
    engine::SceneObject* close = Object(screen_objects::TUTORIAL_CLOSE_BUTTON);
    RunRealSeconds(0.5);  // the popup has grown to its size
    const engine::Vec2 closeAt = CenterOf(*close);
    const engine::Vec3 world = engine::Camera::Main()->ScreenToWorld({closeAt.x, closeAt.y, 0.0f});
    const engine::Vec2Int under = Board().GetNearestCellPosition(world);
    ASSERT_LT(engine::Vec2::Distance(CellOnScreen(under.x, under.y), closeAt), 50.0f) << "the button lies over a cell";
    GridCell& cellAtButton = *Board().CellAt(under.x, under.y);
    if (cellAtButton.HasElement()) {
        ASSERT_EQ(cellAtButton.GridElement()->GridElementType(), GridElementType::Generator);
        Board().SetGridCellState(under, GridCellState::Open);
    } else {
        Put(Basket, under.x, under.y);
    }
    const engine::Vec2 basket = CellOnScreen(3, 4);
    const std::int32_t energy = Energy();
    const int items = Items();

    TapAt(basket);
    EXPECT_EQ(Energy(), energy) << "a tap under the tutorial";
    TapAt(closeAt);
    EXPECT_FALSE(Popups().IsShown(PopupType::Tutorial));
    EXPECT_EQ(Energy(), energy) << "the tap that closed the tutorial, over a generator";
    EXPECT_EQ(Items(), items);

    ASSERT_TRUE(Tap(screen_objects::SETTINGS_BUTTON));
    RunRealSeconds(0.5);  // grown to its size
    // Over the basket, on the panel beside its buttons (the close button may cover the middle).
    const engine::RectF closeRect =
        Object(screen_objects::SETTINGS_CLOSE_BUTTON)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    auto cellUnder = [&](engine::Vec2 at) {
        return Board().GetNearestCellPosition(engine::Camera::Main()->ScreenToWorld({at.x, at.y, 0.0f}));
    };
    engine::Vec2 underSettings = basket;
    for (float y : {closeRect.y - 8.0f, closeRect.y + closeRect.h + 8.0f}) {
        if (!closeRect.Contains(underSettings)) break;
        if (cellUnder({basket.x, y}) == engine::Vec2Int{3, 4}) underSettings.y = y;
    }
    ASSERT_FALSE(closeRect.Contains(underSettings));
    ASSERT_EQ(cellUnder(underSettings), (engine::Vec2Int{3, 4}));
    TapAt(underSettings);
    EXPECT_TRUE(Popups().IsShown(PopupType::Settings));
    EXPECT_EQ(Energy(), energy) << "a tap under the settings";
    ASSERT_TRUE(Tap(screen_objects::SETTINGS_CLOSE_BUTTON));

    // A press that starts on a control and ends over a generator belongs to the control.
    PressAt(CenterOf(*Object(ToString(StatId::Happiness))));
    engine::Input::FeedPointerMove(basket);
    app.RunFrames(1);
    ReleaseAt(basket);
    EXPECT_EQ(Energy(), energy) << "a press that started on a stat bar";
    EXPECT_EQ(Items(), items);

    TapAt(basket);
    EXPECT_EQ(Energy(), energy - 1) << "an ordinary tap on the basket does reach the board";
    EXPECT_EQ(Items(), items + 1);
}

TEST_F(MendedFaultsTest, APopupThatOpensUnderAHeldPressEndsTheGestureForTheBoard) {
    // Popups open by themselves too (the end of the run after the last Go!, the tutorial after
    // the legal terms), while a finger rests on the board. Whatever that finger does next, and
    // the release that closes the popup again, is the popup's.
    Boot(OnlyGenerators);
    CloseTutorial();
    auto& bus = qmodules::events::EventBus::singleton();
    auto openSettings = [&] {
        bus.Send(PopupRequest(PopupType::Settings, true));
        app.RunFrames(1);
    };
    RunRealSeconds(0.5);
    // A basket on a cell that the settings popup's dimmed backdrop covers, outside its panel,
    // where a release closes the popup.
    openSettings();
    RunRealSeconds(0.5);
    engine::Vec2Int outside{-1, -1};
    for (std::int32_t x = 0; x < Board().Columns() && outside.x < 0; ++x) {
        for (std::int32_t y = 0; y < Board().Rows() && outside.x < 0; ++y) {
            const engine::ui::Graphic* hit = engine::ui::EventSystem::Raycast(CellOnScreen(x, y));
            if (hit != nullptr && hit->Object().Name() == "BackdropCloses" && !Board().CellAt(x, y)->HasElement()) {
                outside = {x, y};
            }
        }
    }
    ASSERT_GE(outside.x, 0) << "no empty cell lies beside the settings panel";
    bus.Send(PopupRequest(PopupType::Settings, false));
    app.RunFrames(1);
    Put(Basket, outside.x, outside.y);
    const engine::Vec2 basket = CellOnScreen(outside.x, outside.y);
    const std::int32_t energy = Energy();
    const int items = Items();

    // A tap whose press came before the popup, released where it began.
    PressAt(basket);
    openSettings();
    ReleaseAt(basket);
    EXPECT_EQ(Energy(), energy) << "the release under the popup tapped the basket";
    EXPECT_EQ(Items(), items);
    // The same, but the release closes the popup on its backdrop.
    ASSERT_TRUE(Popups().IsShown(PopupType::Settings));
    PressAt(basket);
    ReleaseAt(basket);
    ASSERT_FALSE(Popups().IsShown(PopupType::Settings)) << "the backdrop's release closes it";
    EXPECT_EQ(Energy(), energy);
    PressAt(basket);
    openSettings();
    app.RunFrames(2);
    bus.Send(PopupRequest(PopupType::Settings, false));
    ReleaseAt(basket);
    EXPECT_EQ(Energy(), energy) << "the release after the popup closed tapped the basket";
    EXPECT_EQ(Items(), items);

    // A drag that a popup interrupts: the item goes back, nothing moves or merges.
    Put(GridElementId::Food_Lv1_Bread, 2, 2);
    Put(GridElementId::Food_Lv1_Bread, 4, 2);
    Board().SetGridCellState({3, 2}, GridCellState::Open);
    ASSERT_FALSE(Board().CellAt(3, 2)->HasElement());
    for (const engine::Vec2Int target : {engine::Vec2Int{3, 2}, engine::Vec2Int{4, 2}}) {
        SCOPED_TRACE(target.x == 3 ? "onto an empty cell" : "onto a matching item");
        PressAt(CellOnScreen(2, 2));
        engine::Input::FeedPointerMove(CellOnScreen(3, 3));
        app.RunFrames(1);
        openSettings();
        engine::Input::FeedPointerMove(CellOnScreen(target.x, target.y));
        app.RunFrames(1);
        ReleaseAt(CellOnScreen(target.x, target.y));
        RunRealSeconds(0.5);
        GridElement* bread = Board().CellAt(2, 2)->GridElement();
        ASSERT_NE(bread, nullptr) << "the bread left its cell";
        EXPECT_EQ(bread->GridElementId(), GridElementId::Food_Lv1_Bread);
        EXPECT_LT(engine::Vec3::Distance(bread->GetTransform().Position(), Board().CellAt(2, 2)->GetWorldPosition()),
                  0.01f)
            << "and is back on it";
        EXPECT_EQ(Board().MergesInProgress(), 0u);
        EXPECT_EQ(CountOnBoard(GridElementId::Food_Lv1_Bread), 2);
        bus.Send(PopupRequest(PopupType::Settings, false));
        app.RunFrames(1);
    }
    EXPECT_FALSE(Board().CellAt(3, 2)->HasElement());

    // A held press showing the item's info: the popup puts the card away.
    PressAt(CellOnScreen(2, 2));
    RunRealSeconds(0.6);
    ASSERT_TRUE(Find<ItemInfoDisplay>()->IsShown());
    openSettings();
    EXPECT_FALSE(Find<ItemInfoDisplay>()->IsShown());
    ReleaseAt(CellOnScreen(2, 2));
    bus.Send(PopupRequest(PopupType::Settings, false));
    app.RunFrames(1);

    // And the board is the player's again for the next press.
    TapAt(basket);
    EXPECT_EQ(Energy(), energy - 1);
}

TEST_F(MendedFaultsTest, RestartBeginsANewRunAsAtProcessStart) {
    debugControls = true;
    Boot();
    auto& stored = engine::StoredSettings::Default();
    const std::string variantKey(qmodules::config::OfflineVariantSelector::STORED_SETTINGS_KEY);
    const std::string variant = stored.GetString(variantKey);
    ASSERT_FALSE(variant.empty());

    // A whole run: taps on the basket, a refill, every event completed through the skip control.
    CloseTutorial();
    for (int i = 0; i < 3; ++i) TapAt(CellOnScreen(3, 4));
    ASSERT_TRUE(Tap(screen_objects::REFILL_ENERGY_BUTTON));
    auto* needsAndEvents = ServiceLocator::Get<NeedsAndEventsService>();
    engine::SceneObject* skip = Object("ChoiceA")->FindChild("Badge")->FindChild("SkipButton");
    while (!Popups().IsShown(PopupType::EndGame)) Tap(*skip);
    auto* gameActions = ServiceLocator::Get<GameActionsService>();
    ASSERT_GT(gameActions->TimesTriggered("open_briefcase"), 0);
    ASSERT_GT(gameActions->TimesChecked(GameActionType::GridElementCreatedWithGenerator), 0);
    ASSERT_FALSE(needsAndEvents->BadgesProgress().empty());
    ASSERT_NE(Energy(), InitialEnergy());
    ASSERT_NE(ServiceLocator::Get<CurrencyService>()->GetCurrencyAmount(Currency::Coins),
              CurrencyService::INITIAL_COINS);

    ASSERT_TRUE(Tap(screen_objects::RESTART_BUTTON));
    app.RunFrames(2);

    EXPECT_EQ(Energy(), InitialEnergy());
    EXPECT_EQ(ServiceLocator::Get<CurrencyService>()->GetCurrencyAmount(Currency::Coins),
              CurrencyService::INITIAL_COINS);
    for (const auto& [id, fired] : gameActions->GameActionsTimesTriggered()) EXPECT_EQ(fired, 0) << id;
    EXPECT_EQ(gameActions->TimesChecked(GameActionType::GridElementCreatedWithGenerator), 0);
    EXPECT_EQ(gameActions->TimesChecked(GameActionType::EventCompleted), 0);
    EXPECT_EQ(needsAndEvents->CurrentEvent(), 0);
    EXPECT_EQ(needsAndEvents->CurrentNeed(), 0);
    EXPECT_TRUE(needsAndEvents->BadgesProgress().empty());
    EXPECT_EQ(stored.GetString(variantKey), variant) << "what is stored across runs stays";

    // The screen begins again too: the tutorial (holding game time alone), the first event,
    // fresh bars, the generators locked as the level says.
    EXPECT_EQ(Popups().ShownPopups(), std::vector<PopupType>{PopupType::Tutorial});
    EXPECT_EQ(ServiceLocator::Get<TimeScaleService>()->Overrides().size(), 1u);
    EXPECT_EQ(Get<engine::ui::Text>("EventDescription")->GetText(),
              needsAndEvents->GetEventsSettings()[0].eventDescription);
    EXPECT_EQ(Get<engine::ui::Text>("EnergyAmount")->GetText(), std::to_string(InitialEnergy()));
    EXPECT_EQ(Get<engine::ui::Text>("CoinsTotal")->GetText(), "$ 100");
    for (const auto& display : Find<StatsController>()->StatsDisplays())
        EXPECT_FLOAT_EQ(display->CurrentFillAmount(), 0.35f);
    EXPECT_EQ(Find<DaysBarDisplay>()->CurrentDay(), 0);
    EXPECT_EQ(Find<DaysBarDisplay>()->CurrentWeek(), 1);
    EXPECT_EQ(Board().CellAt(3, 5)->GridCellState(), GridCellState::Locked)
        << "the briefcase waits for its game action";
}

}  // namespace
}  // namespace game::uitest
