/*
 * Compares the JSON dump of the game with known values at two moments. The first dump is taken
 * with the tutorial open, the second after the tutorial is closed and the skip button has moved
 * the life on by one event. The debug controls have to be on before the boot, because that button
 * exists only with them.
 */
#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "game/life/NeedsAndEventsService.h"

namespace game::uitest {
namespace {

class ScreenStateDumpTest : public GameScreenTest {};

TEST_F(ScreenStateDumpTest, TheDumpCarriesTheLifeAndTheScreen) {
    debugControls = true;
    Boot();
    nlohmann::ordered_json state = DumpGameState(&Board());
    EXPECT_EQ(state["eventIndex"], 0);
    EXPECT_EQ(state["stats"],
              (nlohmann::ordered_json{{"Happiness", 0.35}, {"Health", 0.35}, {"Comfort", 0.35}, {"Mental", 0.35}}));
    EXPECT_EQ(state["badges"], nlohmann::ordered_json::object());
    EXPECT_EQ(state["day"], 0);
    EXPECT_EQ(state["season"], "Summer");
    EXPECT_EQ(state["popups"], nlohmann::ordered_json::array({"Tutorial"}));
    EXPECT_EQ(state["labels"], (nlohmann::ordered_json{{"coins", "$ 100"}, {"reward", "+ $10"}, {"timer", "30 sec"}}));
    EXPECT_EQ(state["goButtons"], (nlohmann::ordered_json{{"A", "dimmed"}, {"B", "dimmed"}}));
    EXPECT_EQ(state["endStory"], nullptr) << "the end popup is not shown";

    CloseTutorial();
    for (int i = 0; i < 3; ++i) Tap(*Object("ChoiceA")->FindChild("Badge")->FindChild("SkipButton"));
    // The first event names the badge and the stat that choice A changes, so the checks below
    // follow the configured event.
    const auto& first = ServiceLocator::Get<NeedsAndEventsService>()->GetEventsSettings().front();
    state = DumpGameState(&Board());
    EXPECT_EQ(state["eventIndex"], 1);
    ASSERT_EQ(state["badges"].size(), 1u);
    EXPECT_NEAR(state["badges"][ToString(first.choiceABadge)].get<double>(), first.choiceABadgePercentage, 1e-4);
    EXPECT_EQ(state["stats"][ToString(first.choiceAStatId1)], 0.4) << "0.35 + 0.05, rounded to four places";
    EXPECT_EQ(state["day"], 1);
    EXPECT_EQ(state["week"], 1);
    EXPECT_EQ(state["popups"], nlohmann::ordered_json::array());
    EXPECT_EQ(state["labels"]["coins"], "$ 110");
    EXPECT_EQ(state["goButtons"], (nlohmann::ordered_json{{"A", "lit"}, {"B", "lit"}}));
    // The board comes last, after the screen's state.
    EXPECT_EQ(std::prev(state.end()).key(), "board");
}

}  // namespace
}  // namespace game::uitest
