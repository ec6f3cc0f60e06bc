/*
 * Tests how generators put items on the board: where a new item lands, what a tap costs and
 * reports, the flight and bounce animations, weighted draws from the result pools, and unlocks.
 * Board tests describe a level, start the board from its config and only then create an event log,
 * so a log holds what the test caused and not the loading. Input goes in as pointer presses or bus
 * events, and results are read from the cells, the energy and the logs. The weighted draw is also
 * tested on its own, without a board.
 */
#include <gtest/gtest.h>

#include <span>

#include "BoardTestSupport.h"
#include "engine/time/Time.h"
#include "game/life/GameActionTriggeredEvent.h"
#include "game/life/LifeProgressedEvent.h"
#include "game/utility/RandomUtility.h"

namespace game::boardtest {
namespace {

using engine::Vec2Int;
using engine::Vec3;

// The basket stands at generator and a beach in each occupied cell. Beaches are put after the
// basket, so occupied must not list the generator's own cell.
struct NearestCase {
    const char* name;
    Vec2Int generator;
    std::vector<Vec2Int> occupied;
    std::vector<std::pair<Vec2Int, GridCellState>> states;  // every other cell is open
    Vec2Int expected;
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const NearestCase& c, std::ostream* out) { *out << c.name; }

class NearestEmptyCellTest : public BoardTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestEmptyCellTest, AGeneratedItemLandsInTheNearestEmptyCell) {
    const NearestCase& c = GetParam();
    Level level;
    level.All(Open, 5, 5);
    for (auto [position, state] : c.states) level.State(state, position.x, position.y);
    level.Put(Basket, c.generator.x, c.generator.y);
    for (Vec2Int position : c.occupied) level.Put(Beach, position.x, position.y);
    Start(BoardConfig(level));

    GridCell* found = nullptr;
    ASSERT_TRUE(Grid().TryGetNearestEmptyCell(Cell(c.generator.x, c.generator.y), found));
    EXPECT_EQ(found->GridPosition(), c.expected);

    // The tap has to agree with the direct search above: looking a cell up neither fills nor
    // reserves it, so the bread lands in that same cell.
    TapCell(c.generator.x, c.generator.y);
    EXPECT_EQ(IdAt(c.expected.x, c.expected.y), Bread);
    ExpectBoardConsistent();
}

// Lists the cells of a 5 by 5 board that are not in free: leaving out (2, 2), (2, 4) and (0, 0)
// gives 25 - 3 = 22 cells. The generator's cell has to be in free, or a beach would be put there
// too.
std::vector<Vec2Int> AllBut(std::vector<Vec2Int> free) {
    std::vector<Vec2Int> cells;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            if (std::find(free.begin(), free.end(), Vec2Int{x, y}) == free.end()) cells.push_back({x, y});
        }
    }
    return cells;
}

// Up is tried first, then down: with (2, 3) taken, the item goes to (2, 1). Distance counts before
// state, so closed (3, 1) beats open (4, 4). The corners (0, 0), (4, 0) and (4, 4) are equally far
// from (2, 2), and (4, 4) wins because the search finds it first. Visiting neighbours in another
// order can therefore break these cases even if the distances are right.
INSTANTIATE_TEST_SUITE_P(
    Board, NearestEmptyCellTest,
    ::testing::Values(
        NearestCase{"BelowWhenAboveIsTaken", {2, 2}, {{2, 3}}, {}, {2, 1}},
        NearestCase{"SecondRingWhenTheFirstIsFull", {2, 2}, AllBut({{2, 2}, {2, 4}, {0, 0}}), {}, {2, 4}},
        NearestCase{"CornerGeneratorGoesUp", {0, 0}, {}, {}, {0, 1}},
        NearestCase{"ClosedNeighbourBeforeFartherOpenCell",
                    {2, 2},
                    AllBut({{2, 2}, {3, 1}, {4, 4}}),
                    {{{3, 1}, Closed}},
                    {3, 1}},
        NearestCase{"LockedAndStatelessCellsTakeItemsToo", {0, 0}, {{0, 1}, {1, 0}}, {{{1, 1}, Locked}}, {1, 1}},
        NearestCase{"StatelessCell", {4, 4}, {{4, 3}, {3, 4}}, {{{3, 3}, NoState}}, {3, 3}},
        NearestCase{"FirstDiscoveredAmongEquals", {2, 2}, AllBut({{2, 2}, {0, 0}, {4, 0}, {4, 4}}), {}, {4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, ATapPlacesTheItemSpendsEnergyAndPublishesInOrder) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 2, 2);
    Start(BoardConfig(level));
    BoardEventLog log;
    TapCell(2, 2);
    EXPECT_EQ(IdAt(2, 3), Bread);
    EXPECT_EQ(IdAt(2, 2), Basket) << "the generator stays in its cell";
    EXPECT_EQ(WorldPositionAt(2, 2), Vec3(2, 2, 0));
    EXPECT_EQ(Energy().EnergyAmount(), 9);
    // Listeners see a fixed order: the tap, the new item, the changed content, and last the energy
    // with the amount left, 10 - 1 = 9.
    EXPECT_EQ(log.events, (std::vector<std::string>{"Generate", "CreatedWithGenerator:Food_Lv1_Bread", "ContentChanged",
                                                    "Energy:9"}));
    ExpectBoardConsistent();
}

TEST_F(BoardTest, WithoutEnergyATapDoesNothing) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 2, 2);
    Start(BoardConfig(level));
    // The board starts with 10 energy, so this empties it. Doing it before the logs exist keeps
    // its own energy event out of them.
    Energy().ChangeEnergyAmount(-10);
    BoardEventLog log;
    RefusalLog refused;
    TapCell(2, 2);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(refused.refusals, std::vector<BoardRefusal>{BoardRefusal::NoEnergy}) << "but it shows why";
    EXPECT_TRUE(ElementAt(2, 2)->IsShaking());
    EXPECT_EQ(Energy().EnergyAmount(), 0);
    EXPECT_EQ(Grid().ElementsInCells().Count(), 1u);
}

// A tap that could place nothing must not cost the player energy: it shakes the generator and
// says why instead.
TEST_F(BoardTest, OnAFullBoardATapSpendsNothingShakesAndSaysWhy) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 2, 2);
    for (Vec2Int cell : AllBut({{2, 2}})) level.Put(Beach, cell.x, cell.y);
    Start(BoardConfig(level));
    BoardEventLog log;
    RefusalLog refused;
    TapCell(2, 2);
    EXPECT_TRUE(log.events.empty()) << "no tap event, no energy change";
    EXPECT_EQ(Energy().EnergyAmount(), 10);
    EXPECT_EQ(Grid().ElementsInCells().Count(), 25u);
    EXPECT_EQ(refused.refusals, std::vector<BoardRefusal>{BoardRefusal::BoardFull});
    EXPECT_TRUE(ElementAt(2, 2)->IsShaking());

    // One cell freed (the beach consumed): the next tap spends and places again.
    Grid().ConsumeGridElement(Cell(0, 0));
    // The bread takes the freed (0, 0), which makes 24 + 1 = 25 elements again. Energy goes from
    // 10 to 9, so the refused tap cost nothing.
    TapCell(2, 2);
    EXPECT_EQ(Energy().EnergyAmount(), 9);
    EXPECT_EQ(Grid().ElementsInCells().Count(), 25u);
}

// The gift has no generator settings in the default test config, so no result pool is found for
// it. Unlike the full board this is no refusal: the tap is announced and one energy spent, but no
// created or content event comes between.
TEST_F(BoardTest, AGeneratorWithoutRecordSpendsEnergyAndPlacesNothing) {
    Level level;
    level.All(Open, 5, 5).Put(Gift, 2, 2);
    Start(BoardConfig(level));
    BoardEventLog log;
    TapCell(2, 2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Generate", "Energy:9"}));
}

TEST_F(BoardTest, TheNewItemFliesOutOfTheGeneratorAndSettles) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 2, 2);
    Start(BoardConfig(level));
    TapCell(2, 2);
    // The cell holds the item from the moment of the tap; only its world position still has to
    // catch up.
    GridElement* item = ElementAt(2, 3);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetWorldPosition(), Vec3(2, 2, 0)) << "starts at the generator";
    EXPECT_EQ(item->GetTransform().LocalScale(), Vec3(0, 0, 0));
    EXPECT_EQ(item->SpriteRenderer()->SortingOrder(), GridElement::MOVING_SORTING_ORDER);
    Wait(0.15f);
    const Vec3 mid = item->GetWorldPosition();
    EXPECT_GT(mid.y, 2.0f);
    EXPECT_LT(mid.y, 3.0f);
    // Flying up, the swerve is sideways: along x only.
    EXPECT_EQ(item->VisualsTransform()->LocalPosition().y, 0.0f);
    // At 0.15 + 0.2 = 0.35 seconds the item has landed, with no swerve left and the resting
    // sorting order. Its scale gets more time, because the punch may outlast the flight.
    Wait(0.2f);
    EXPECT_EQ(item->GetWorldPosition(), Vec3(2, 3, 0));
    EXPECT_EQ(item->VisualsTransform()->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(item->SpriteRenderer()->SortingOrder(), GridElement::IN_CELL_SORTING_ORDER);
    Wait(0.4f);
    EXPECT_EQ(item->GetTransform().LocalScale(), Vec3::One()) << "the punch ends where it began";
    EXPECT_FALSE(item->IsMoving());
}

// ---- the bounce ----

float ScaleOf(GridElement* element) { return element->GetTransform().LocalScale().x; }

// The waits add up to 3.9, 4.2 and 5.5 seconds after the start: just before the first bounce,
// inside it, and after its echo. Changing the interval or the length of the bounce means changing
// these numbers. The generator in the locked cell does not bounce at all.
TEST_F(BoardTest, OpenGeneratorsBounceOneIntervalAfterTheStartOthersStayStill) {
    Level level;
    level.All(Open, 5, 5).State(Locked, 4, 4).Put(Basket, 0, 0).Put(Briefcase, 4, 4);
    Start(BoardConfig(level));
    GeneratorGridElement* open = GeneratorAt(0, 0);
    GeneratorGridElement* locked = GeneratorAt(4, 4);
    EXPECT_TRUE(open->IsBouncing());
    EXPECT_FALSE(locked->IsBouncing());
    Wait(3.9f);
    EXPECT_FLOAT_EQ(ScaleOf(open), 1.0f);
    Wait(0.3f);
    EXPECT_GT(ScaleOf(open), 1.05f) << "the first bounce comes one interval after the start";
    EXPECT_FLOAT_EQ(ScaleOf(locked), 1.0f);
    Wait(1.3f);
    EXPECT_FLOAT_EQ(ScaleOf(open), 1.0f) << "a bounce and its echo end at the original scale";
}

TEST_F(BoardTest, TheBounceRunsInGameTime) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 0, 0);
    Start(BoardConfig(level));
    engine::Time::SetTimeScale(0.0f);
    // Ten seconds at time scale 0 must not count towards the interval. Once the scale is 1 again
    // the whole interval is still due, so the bounce shows 4.1 seconds later.
    Wait(10.0f);
    EXPECT_FLOAT_EQ(ScaleOf(ElementAt(0, 0)), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    Wait(4.1f);
    EXPECT_GT(ScaleOf(ElementAt(0, 0)), 1.0f);
}

TEST_F(BoardTest, TheLastUnitOfEnergyStopsEveryGeneratorAndARefillRestartsThem) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 0, 0).Put(Briefcase, 4, 4);
    Start(BoardConfig(level));
    // Leaves 10 - 9 = 1 unit for the tap to spend. That tap still produces its bread, and the 0 it
    // leaves stops the untapped briefcase as well.
    Energy().ChangeEnergyAmount(-9);
    TapCell(0, 0);
    EXPECT_EQ(Energy().EnergyAmount(), 0);
    EXPECT_EQ(IdAt(0, 1), Bread);
    EXPECT_FALSE(GeneratorAt(0, 0)->IsBouncing());
    EXPECT_FALSE(GeneratorAt(4, 4)->IsBouncing());
    Energy().ChangeEnergyAmount(3);
    EXPECT_TRUE(GeneratorAt(0, 0)->IsBouncing());
    EXPECT_TRUE(GeneratorAt(4, 4)->IsBouncing());
}

TEST_F(BoardTest, ADraggedGeneratorStopsAtOnceAndBouncesAgainOneIntervalAfterTheDrop) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 0, 0);
    Start(BoardConfig(level));
    Wait(4.1f);
    GeneratorGridElement* basket = GeneratorAt(0, 0);
    ASSERT_GT(ScaleOf(basket), 1.0f) << "mid-bounce";
    Press(ScreenOfCell(0, 0));
    MoveTo(ScreenOfCell(2, 2));
    EXPECT_FALSE(basket->IsBouncing());
    EXPECT_FLOAT_EQ(ScaleOf(basket), 1.0f) << "the bounce is cut off, back to the original scale";
    // Longer than one interval, so a timer still running during the drag would show as a bounce
    // here.
    Wait(5.0f);
    EXPECT_FLOAT_EQ(ScaleOf(basket), 1.0f);
    Release(ScreenOfCell(2, 2));
    EXPECT_EQ(IdAt(2, 2), Basket);
    EXPECT_TRUE(basket->IsBouncing());
    // The interval starts afresh at the drop: nothing at 3.8 seconds, a bounce at 3.8 + 0.35 =
    // 4.15.
    Wait(3.8f);
    EXPECT_FLOAT_EQ(ScaleOf(basket), 1.0f);
    Wait(0.35f);
    EXPECT_GT(ScaleOf(basket), 1.0f);
}

TEST_F(BoardTest, SettingTheStateACellHasChangesNothing) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 0, 0);
    Start(BoardConfig(level));
    Wait(3.0f);
    Cell(0, 0).SetGridCellState(Open);  // the generator is not told: its bounce keeps its time
    // At 3.0 + 1.2 = 4.2 seconds the first bounce is under way. Had the repeated state restarted
    // the interval at 3.0, the next bounce would be due only about 7 seconds in and the scale
    // would still be 1.
    Wait(1.2f);
    EXPECT_GT(ScaleOf(ElementAt(0, 0)), 1.0f);
}

// ---- weighted draws and pools ----

struct WeightedCase {
    const char* name;
    std::vector<int> weights;
    std::vector<std::int32_t> draws;  // what the random source answers
    int expected;                     // index chosen, -1 for none
    int randomNumbersDrawn;
};

void PrintTo(const WeightedCase& c, std::ostream* out) { *out << c.name; }

class WeightedRandomTest : public ::testing::TestWithParam<WeightedCase> {};

TEST_P(WeightedRandomTest, PicksByRunningSumOfWeights) {
    const WeightedCase& c = GetParam();
    ScriptedRandom random;
    random.answers.assign(c.draws.begin(), c.draws.end());
    const int* chosen = RandomUtility::GetWeightedRandom(
        std::span<const int>(c.weights), [](int w) { return w; }, random);
    // The result points into the span that was passed in, so subtracting the start of the weights
    // gives the index. Null, for no choice, becomes -1.
    EXPECT_EQ(chosen == nullptr ? -1 : static_cast<int>(chosen - c.weights.data()), c.expected);
    EXPECT_EQ(random.draws, c.randomNumbersDrawn);
}

// The draw lies in [0, total), and the first entry whose running sum exceeds it wins. For {3, 1}
// the sums are 3 and 4, so 2 picks index 0 and 3 picks index 1. For {2, 0, 1} they are 2, 2 and 3,
// so 2 passes over the zero weight. A single entry is returned undrawn, even with weight 0.
// Otherwise a total of 0, a negative one such as -3 + 1 = -2, or one beyond the 32-bit maximum
// chooses nothing and draws nothing.
INSTANTIATE_TEST_SUITE_P(Board, WeightedRandomTest,
                         ::testing::Values(WeightedCase{"OneEntryDrawsNothing", {5}, {}, 0, 0},
                                           WeightedCase{"OneEntryWithoutWeight", {0}, {}, 0, 0},
                                           WeightedCase{"FirstOfThreeOne", {3, 1}, {2}, 0, 1},
                                           WeightedCase{"SecondOfThreeOne", {3, 1}, {3}, 1, 1},
                                           WeightedCase{"ZeroWeightIsSkipped", {2, 0, 1}, {2}, 2, 1},
                                           WeightedCase{"WeightsSummingToZero", {0, 0}, {}, -1, 0},
                                           WeightedCase{"NegativeTotal", {-3, 1}, {}, -1, 0},
                                           WeightedCase{"TotalPastTheIntegerDraw", {2147483647, 1}, {}, -1, 0},
                                           WeightedCase{"Empty", {}, {}, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, HeldBackPoolEntriesJoinTheDrawOnceTheirGameActionFired) {
    Start(BoardConfig(Level().All(Open, 5, 5)));
    GridElementId item;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Service().TryGetGeneratorResult(Basket, item));
        EXPECT_EQ(item, Bread);
    }
    EXPECT_EQ(random.draws, 0) << "a single candidate is answered without a draw";

    // The first pizza made by a merge fires "first_pizza".
    qmodules::events::EventBus::singleton().Send(GridElementCreatedWithMergeEvent(Pizza));
    ASSERT_EQ(gameActionsService->TimesTriggered("first_pizza"), 1);
    // Bread weighs 3 and the sandwich 1. The answers 0 and 2 lie below 3 and give bread; 3 falls
    // in the last unit and gives the sandwich.
    random.answers = {0, 2, 3};
    std::vector<GridElementId> drawn;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Service().TryGetGeneratorResult(Basket, item));
        drawn.push_back(item);
    }
    EXPECT_EQ(drawn, (std::vector<GridElementId>{Bread, Bread, Sandwich}));
    EXPECT_EQ(random.lastMaxExclusive, 4) << "drawn in [0, 3 + 1)";
}

TEST_F(BoardTest, WithoutGameActionsServiceHeldBackEntriesStayHeldBack) {
    Start(BoardConfig(Level().All(Open, 5, 5)));
    const IConfigService& config = *ServiceLocator::Get<IConfigService>();
    // With null for the game actions service there is nothing to tell it that the action fired, so
    // the bread stays the single candidate. It shares the fixture's random source, so the count
    // below would show a draw.
    MergeGridService service(config, nullptr, &random);
    qmodules::events::EventBus::singleton().Send(GridElementCreatedWithMergeEvent(Pizza));
    GridElementId item;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(service.TryGetGeneratorResult(Basket, item));
        EXPECT_EQ(item, Bread);
    }
    EXPECT_EQ(random.draws, 0);
}

TEST_F(BoardTest, PoolLookupsAnswerFalseForUnknownGeneratorsAndPools) {
    Start(BoardConfig(Level().All(Open, 5, 5)));
    // Filled beforehand to show that a failed lookup overwrites its out parameter. The item below
    // starts as Bread for the same reason and ends as None.
    std::string pool = "x";
    EXPECT_FALSE(Service().TryGetGeneratorResultPool(Gift, pool));
    EXPECT_EQ(pool, "");
    EXPECT_TRUE(Service().TryGetGeneratorResultPool(Briefcase, pool));
    EXPECT_EQ(pool, "pool_briefcase");
    GridElementId item = Bread;
    EXPECT_FALSE(Service().TryGetGridElementFromGeneratorResultPool("no_such_pool", item));
    EXPECT_EQ(item, GridElementId::None);
    EXPECT_EQ(Service().GetGridElementTypeFromId(GridElementId::YellowItem), GridElementType::Item);
    EXPECT_EQ(Service().GetGridElementTypeFromId(Briefcase), GridElementType::Generator);
}

// ---- unlocks ----

TEST_F(BoardTest, AFiredGameActionOpensTheCellsOfEveryGeneratorItUnlocks) {
    Level level;
    level.All(Open, 5, 5).State(Locked, 0, 0).State(Locked, 4, 4).State(Locked, 2, 2);
    level.Put(Briefcase, 0, 0).Put(Gift, 4, 4).Put(Briefcase, 2, 2);
    auto config = BoardConfig(level);
    // The gift waits for the same game action as the briefcase.
    config["generatorSettings"].push_back({{"id", "gift"},
                                           {"generatorGridElementId", static_cast<int>(Gift)},
                                           {"generatorResultPool", "pool_basket"},
                                           {"unlockGameAction", "open_work"}});
    Start(config);
    BoardEventLog log;
    EXPECT_FALSE(GeneratorAt(0, 0)->IsBouncing());

    // This fires the action both records wait for. Two generator ids are unlocked, so two events
    // follow, although three generators stand on the board.
    qmodules::events::EventBus::singleton().Send(LifeProgressedEvent(false));  // an event completed
    EXPECT_EQ(log.events, (std::vector<std::string>{"Unlocked:Professional_Generator", "Unlocked:RedGenerator"}));
    EXPECT_EQ(Cell(4, 4).GridCellState(), Open);
    EXPECT_EQ(Cell(0, 0).GridCellState(), Open) << "the first briefcase of the element map";
    // An unlock opens one cell per generator id, so the second briefcase stays locked.
    EXPECT_EQ(Cell(2, 2).GridCellState(), Locked);
    EXPECT_TRUE(GeneratorAt(0, 0)->IsBouncing());
}

TEST_F(BoardTest, AnUnlockOfAGeneratorNotOnTheBoardChangesNothing) {
    Level level;
    level.All(Locked, 5, 5).Put(Basket, 1, 1);
    Start(BoardConfig(level));
    // Sent directly, without a game action. The basket must not be unlocked in the briefcase's
    // place, so all 25 cells are checked.
    qmodules::events::EventBus::singleton().Send(GeneratorUnlockedEvent(Briefcase));
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) EXPECT_EQ(Cell(x, y).GridCellState(), Locked);
    }
}

// The default recipes already turn beach and sandwich into pizza; the added record comes later in
// the list and wins. The lookup names the pair in the opposite order to the record, since a recipe
// holds both ways round.
TEST_F(BoardTest, RecipesNamingAPairTwiceKeepTheLaterResult) {
    auto config = BoardConfig(Level());
    config["recipeSettings"].push_back({{"id", "override"},
                                        {"firstGridElementId", static_cast<int>(Beach)},
                                        {"secondGridElementId", static_cast<int>(Sandwich)},
                                        {"resultGridElementId", static_cast<int>(Basket)}});
    Start(config);
    GridElementId result;
    EXPECT_TRUE(Service().TryGetGridElementMergeResult(Sandwich, Beach, result));
    EXPECT_EQ(result, Basket);
    EXPECT_TRUE(Service().TryGetGridElementMergeResult(Bread, Bread, result));
    EXPECT_EQ(result, Sandwich);
    // A pair without a recipe resets result, which still holds the sandwich from the lookup
    // before.
    EXPECT_FALSE(Service().TryGetGridElementMergeResult(Beach, Beach, result));
    EXPECT_EQ(result, GridElementId::None);
}

}  // namespace
}  // namespace game::boardtest
