// The two faults mended on the game screen: presses the interface takes never reach the board,
// and restarting begins a new run instead of reloading the screen over the old state.

#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/ConfigData.h"
#include "game/config/GameActionType.h"
#include "game/config/IConfigService.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyService.h"
#include "game/life/GameActionsService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/startup/TimeScaleService.h"
#include "game/ui/bar/DaysBarDisplay.h"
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
    // A second basket in the open cell under the tutorial's button: closing the tutorial over a
    // generator must not spend energy.
    engine::SceneObject* close = Object(screen_objects::TUTORIAL_CLOSE_BUTTON);
    RunRealSeconds(0.5);  // the popup has grown to its size
    const engine::Vec2 closeAt = CenterOf(*close);
    const engine::Vec3 world = engine::Camera::Main()->ScreenToWorld({closeAt.x, closeAt.y, 0.0f});
    const engine::Vec2Int under = Board().GetNearestCellPosition(world);
    ASSERT_LT(engine::Vec2::Distance(CellOnScreen(under.x, under.y), closeAt), 50.0f) << "the button lies over a cell";
    ASSERT_FALSE(Board().CellAt(under.x, under.y)->HasElement());
    Put(Basket, under.x, under.y);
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
    TapAt(basket);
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
