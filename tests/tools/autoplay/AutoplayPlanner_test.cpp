/*
 * Checks how the autoplay planner picks its next action, from the tables it works on up to whole
 * decisions. `Config` builds one small game, `Board` a grid with a generator in the middle, and
 * `State` joins the grid with the two choices and the energy. `Decide` answers with an action, and
 * `TargetChoice` then tells which choice the planner aims at, or -1 for neither. The tests of
 * chains, yields and landing cells pin down the numbers and the search order that the expected
 * decisions can be traced with.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "devtools/autoplay/AutoplayPlanner.h"
#include "devtools/autoplay/BoardView.h"
#include "devtools/autoplay/GeneratorCatalog.h"
#include "game/board/ItemChains.h"
#include "game/config/ConfigData.h"

namespace game {
namespace {

// The ids cover the roles the tests need: a food chain of four steps, an active chain of two, a
// sheet and a phone that no recipe names, and two generators.
constexpr GridElementId Bread = GridElementId::Food_Lv1_Bread;
constexpr GridElementId Sandwich = GridElementId::Food_Lv2_Sandwitch;
constexpr GridElementId Pizza = GridElementId::Food_Lv3_Pizza;
constexpr GridElementId Sushi = GridElementId::Food_Lv4_Sushi;
constexpr GridElementId Beach = GridElementId::Active_Lv1_Beach;
constexpr GridElementId City = GridElementId::Active_Lv2_City;
constexpr GridElementId Sheet = GridElementId::Professional_Lv1_SingleSheet;
constexpr GridElementId Phone = GridElementId::ProfessionalBonus_Lv1_Phone;
constexpr GridElementId Basket = GridElementId::Personal_Generator;
constexpr GridElementId Briefcase = GridElementId::Professional_Generator;

// The same item stands on both sides, as levels are counted along merges of two equal items.
RecipeSettings Recipe(GridElementId item, GridElementId result) {
    RecipeSettings r;
    r.firstGridElementId = item;
    r.secondGridElementId = item;
    r.resultGridElementId = result;
    return r;
}

GeneratorResultPools Entry(std::string pool, GridElementId item, std::int32_t weight, std::string unlock = {}) {
    GeneratorResultPools e;
    e.poolId = std::move(pool);
    e.gridElementId = item;
    e.weight = weight;
    e.unlockGameAction = std::move(unlock);
    return e;
}

// Food up to sushi and active up to city by equal pairs; a basket of bread and beach (with
// sandwiches held back until "first_pizza"); a briefcase of sheets. Phones come from nowhere.
ConfigData Config() {
    ConfigData config;
    // Each step doubles the cost: a sandwich is two breads, a pizza four, a sushi eight. The sheet
    // and the phone are left out, so they stay chains of one.
    config.recipeSettings = {Recipe(Bread, Sandwich), Recipe(Sandwich, Pizza), Recipe(Pizza, Sushi),
                             Recipe(Beach, City)};
    GeneratorSettings basket;
    basket.generatorGridElementId = Basket;
    basket.generatorResultPool = "pool_basket";
    GeneratorSettings briefcase;
    briefcase.generatorGridElementId = Briefcase;
    briefcase.generatorResultPool = "pool_briefcase";
    config.generatorSettings = {basket, briefcase};
    // Entries belong to a generator through the pool id, which must match the one set above. Until
    // "first_pizza" has fired, the basket draws from a total weight of 6 + 3 = 9; afterwards from
    // 11.
    config.generatorResultPools = {Entry("pool_basket", Bread, 6), Entry("pool_basket", Beach, 3),
                                   Entry("pool_basket", Sandwich, 2, "first_pizza"), Entry("pool_briefcase", Sheet, 1)};
    EventsSettings event;
    // This is the one place in the config that names the phone. It makes the phone a known item
    // with a level, while no generator or recipe can supply it.
    event.choiceARequiredGridElementId = Phone;
    config.eventsSettings = {event};
    return config;
}

// A 5 x 5 board, every cell open, the basket in the middle.
BoardView Board(GridCellState state = GridCellState::Open) {
    BoardView board(5, 5);
    for (std::int32_t x = 0; x < 5; ++x) {
        for (std::int32_t y = 0; y < 5; ++y) board.At({x, y}).state = state;
    }
    // The basket's own cell is open whatever `state` was passed, so on a closed board the
    // generator still stands on an open cell.
    board.At({2, 2}).state = GridCellState::Open;
    board.At({2, 2}).element = Basket;
    board.At({2, 2}).isGenerator = true;
    return board;
}

PlannerState State(const BoardView& board, std::vector<GridElementId> a, std::vector<GridElementId> b = {},
                   std::int32_t energy = 10) {
    PlannerState state;
    // Only the address is kept, so the board must outlive the state and every `Decide` call made
    // with it.
    state.board = &board;
    state.energy = energy;
    state.choices = {std::move(a), std::move(b)};
    // No unlock has fired, so the sandwiches in the basket stay held back and the planner can
    // count on bread and beach alone.
    state.fired = [](std::string_view) { return false; };
    return state;
}

TEST(ItemChains, LevelsFollowTheRecipesOfTwoEqualItems) {
    const ItemChains chains(Config());
    EXPECT_EQ(chains.LevelOf(Bread), 1);
    EXPECT_EQ(chains.LevelOf(Sushi), 4);
    EXPECT_EQ(chains.ChainOf(Bread), chains.ChainOf(Sushi));
    EXPECT_NE(chains.ChainOf(Bread), chains.ChainOf(Beach));
    EXPECT_EQ(chains.NextOf(Pizza), Sushi);
    EXPECT_EQ(chains.NextOf(Sushi), GridElementId::None);
    EXPECT_EQ(chains.ItemAt(chains.ChainOf(Beach), 2), City);
    // Items that no recipe names still count, each as a chain of one.
    EXPECT_EQ(chains.LevelOf(Sheet), 1);
    EXPECT_EQ(chains.LevelOf(Phone), 1);
    EXPECT_NE(chains.ChainOf(Sheet), chains.ChainOf(Phone));
    // Nothing in the config names this id, so it has no chain at all, unlike the sheet and the
    // phone above.
    EXPECT_EQ(chains.ChainOf(GridElementId::Food_Lv7_Fancy), -1);
    // The value is counted in level 1 items: three merges lie below level 4, and 2 x 2 x 2 = 8.
    EXPECT_EQ(ItemChains::Value(4), 8);
}

TEST(GeneratorCatalog, YieldCountsOnlyDrawableEntriesUpToTheLevel) {
    const ConfigData config = Config();
    const ItemChains chains(config);
    const GeneratorCatalog catalog(config);
    const auto* basket = catalog.Find(Basket);
    // An ASSERT, because the loop below dereferences the pointer.
    ASSERT_NE(basket, nullptr);
    const int food = chains.ChainOf(Bread);
    auto none = [](std::string_view) { return false; };
    auto all = [](std::string_view) { return true; };
    struct Case {
        int maxLevel;
        GeneratorCatalog::FiredFn fired;
        double yield;
    };
    // The yield is the value gained toward the chain per tap, over the weight of all entries that
    // can be drawn. With the unlock fired that is 6 + 3 + 2 = 11, and a sandwich above the level
    // limit still counts below the line while adding nothing above it.
    const std::vector<Case> cases{
        {1, none, 6.0 / 9.0},                // bread only, out of bread and beach
        {3, none, 6.0 / 9.0},                // sandwiches still held back
        {3, all, (6.0 + 2.0 * 2.0) / 11.0},  // a sandwich is worth two breads
        {1, all, 6.0 / 11.0},                // sandwiches do not help toward a bread
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GeneratorCatalog::YieldPerTap(*basket, chains, food, c.maxLevel, c.fired), c.yield, 1e-9)
            << "level " << c.maxLevel;
    }
    EXPECT_EQ(GeneratorCatalog::YieldPerTap(*basket, chains, chains.ChainOf(Phone), 1, all), 0.0);
    EXPECT_EQ(catalog.Find(Bread), nullptr);
}

TEST(BoardView, PredictsTheBoardsNearestEmptyCell) {
    BoardView board = Board(GridCellState::Closed);
    // (2, 3) taken, (2, 1) free: the second neighbour in the search order.
    board.At({2, 3}).element = Bread;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(board.PredictLanding({2, 2}), (engine::Vec2Int{2, 1}));
    // All eight neighbours taken: the first free cell two steps away, whatever its state.
    for (engine::Vec2Int p : {engine::Vec2Int{2, 1}, {3, 2}, {1, 2}, {3, 3}, {3, 1}, {1, 3}, {1, 1}}) {
        board.At(p).element = Bread;
    }
    EXPECT_EQ(board.PredictLanding({2, 2}), (engine::Vec2Int{2, 4}));
    // A merge's target cell reads as empty but takes nothing.
    board.At({2, 4}).reserved = true;
    EXPECT_EQ(board.PredictLanding({2, 2}), (engine::Vec2Int{3, 4}));
    // Once every cell that reads as empty is filled, the answer must be no cell at all, not some
    // fallback position.
    for (BoardCellView cell : board.Cells()) {
        if (cell.IsEmpty()) board.At(cell.position).element = Beach;
    }
    EXPECT_FALSE(board.PredictLanding({2, 2}).has_value());
}

// One board and the single decision expected from it. `items` and `states` are changes to the open
// board with its basket; `from` and `to` count only for the kinds of action that use them, and a
// `target` of -1 means that neither choice is aimed at.
struct DecisionCase {
    std::string name;
    std::vector<std::pair<engine::Vec2Int, GridElementId>> items;
    std::vector<std::pair<engine::Vec2Int, GridCellState>> states;
    std::vector<GridElementId> choiceA;
    std::vector<GridElementId> choiceB;
    std::int32_t energy;
    BotActionKind kind;
    engine::Vec2Int from;
    engine::Vec2Int to;
    int target;
};

TEST(AutoplayPlanner, DecidesTheNextMoveTowardTheCheaperChoice) {
    using S = GridCellState;
    // The case with pizza and bread shows how items are set aside. The choice costs 4 + 1 = 5
    // breads, and the board holds 1 + 1 + 2 = 4. Merging the two breads would finish the pizza's
    // sandwiches but use up the bread that the choice also takes, so the planner taps for one
    // more. In the half-open case neither bread can be the one that moves, so a third has to come
    // from the basket.
    const std::vector<DecisionCase> cases{
        {"two breads make the sandwich asked for",
         {{{0, 0}, Bread}, {{4, 4}, Bread}},
         {},
         {Sandwich},
         {},
         10,
         BotActionKind::Merge,
         {0, 0},
         {4, 4},
         0},
        {"onto the half-open bread, which opens its cell",
         {{{0, 0}, Bread}, {{1, 0}, Bread}, {{4, 4}, Bread}},
         {{{4, 4}, S::HalfOpen}},
         {Sandwich},
         {},
         10,
         BotActionKind::Merge,
         {0, 0},
         {4, 4},
         0},
        {"lowest level first toward a pizza",
         {{{0, 0}, Sandwich}, {{0, 1}, Bread}, {{0, 2}, Bread}},
         {},
         {Pizza},
         {},
         10,
         BotActionKind::Merge,
         {0, 1},
         {0, 2},
         0},
        {"a bread the choice takes is not merged away",
         {{{0, 0}, Bread}, {{0, 1}, Bread}, {{0, 2}, Sandwich}},
         {},
         {Pizza, Bread},
         {},
         10,
         BotActionKind::Tap,
         {2, 2},
         {},
         0},
        {"the same item twice needs two",
         {{{0, 0}, Bread}},
         {},
         {Bread, Bread},
         {},
         10,
         BotActionKind::Tap,
         {2, 2},
         {},
         0},
        {"out of energy with a tap due", {}, {}, {Bread}, {}, 0, BotActionKind::Refill, {}, {}, 0},
        {"a choice no generator can make is left for the other",
         {{{0, 0}, Beach}},
         {},
         {Phone},
         {City},
         10,
         BotActionKind::Tap,
         {2, 2},
         {},
         1},
        {"a half-open item cannot be picked up",
         {{{0, 0}, Bread}, {{4, 4}, Bread}},
         {{{0, 0}, S::HalfOpen}, {{4, 4}, S::HalfOpen}},
         {Sandwich},
         {},
         10,
         BotActionKind::Tap,
         {2, 2},
         {},
         0},
        {"nothing either choice asks for can be made", {}, {}, {Phone}, {Phone}, 10, BotActionKind::Wait, {}, {}, -1},
        {"with nothing to aim for, free merges go on",
         {{{0, 0}, Beach}, {{1, 0}, Beach}},
         {},
         {Phone},
         {Phone},
         10,
         BotActionKind::Merge,
         {0, 0},
         {1, 0},
         -1},
    };
    for (const DecisionCase& c : cases) {
        BoardView board = Board();
        for (const auto& [p, state] : c.states) board.At(p).state = state;
        for (const auto& [p, item] : c.items) board.At(p).element = item;
        // A planner remembers its target between calls, so each case gets a new one and cannot
        // inherit the side picked in the case before.
        AutoplayPlanner planner(Config(), 7);
        const BotAction action = planner.Decide(State(board, c.choiceA, c.choiceB, c.energy));
        EXPECT_EQ(action.kind, c.kind) << c.name << ": " << action.reason;
        // Refill and Wait have no cells, so their rows leave the positions blank and these are not
        // compared.
        if (action.kind == BotActionKind::Merge || action.kind == BotActionKind::Tap) {
            EXPECT_EQ(action.from, c.from) << c.name;
        }
        if (action.kind == BotActionKind::Merge) {
            EXPECT_EQ(action.to, c.to) << c.name;
        }
        EXPECT_EQ(planner.TargetChoice(), c.target) << c.name;
    }
}

TEST(AutoplayPlanner, PressesALitGoButtonFirst) {
    const BoardView board = Board();
    AutoplayPlanner planner(Config(), 1);
    PlannerState state = State(board, {Bread}, {Beach});
    // Only the second side is lit, though its beach is the rarer draw (weight 3 against 6 for
    // bread). The lit button must win over working on the easier side.
    state.goLit = {false, true};
    const BotAction action = planner.Decide(state);
    EXPECT_EQ(action.kind, BotActionKind::PressGo);
    EXPECT_EQ(action.choice, 1);
}

TEST(AutoplayPlanner, MakesRoomBeforeAnItemWouldLandOnAClosedCell) {
    // Only the basket's column is open; the open cells are full, the rest is closed and empty.
    BoardView board = Board(GridCellState::Closed);
    board.At({2, 0}).state = GridCellState::Open;
    board.At({2, 1}).state = GridCellState::Open;
    board.At({2, 3}).state = GridCellState::Open;
    board.At({2, 4}).state = GridCellState::Open;
    board.At({2, 1}).element = Beach;
    board.At({2, 3}).element = Beach;
    board.At({2, 4}).element = City;
    board.At({2, 0}).element = Sheet;
    AutoplayPlanner planner(Config(), 3);
    // The cells beside the basket at (2, 3) and (2, 1) are taken, so a tapped bread would land on
    // a closed neighbour. The planner has to merge the beaches first, although the choice asks for
    // bread only.
    const BotAction merge = planner.Decide(State(board, {Bread}));
    // It stops here on any other kind, since the positions read below would then mean nothing.
    // Either beach may be the one that moves, so only the items at both ends are checked.
    ASSERT_EQ(merge.kind, BotActionKind::Merge) << merge.reason;
    EXPECT_EQ(board.At(merge.from).element, Beach);
    EXPECT_EQ(board.At(merge.to).element, Beach);

    // No pair left: the sheet goes out of the way onto an empty half-open cell farther off.
    board = Board(GridCellState::Closed);
    for (std::int32_t y : {1, 3, 4}) board.At({2, y}).state = GridCellState::Open;
    board.At({2, 1}).element = Sheet;
    board.At({2, 3}).element = City;
    board.At({2, 4}).element = Beach;
    // This is the only empty cell that is not closed, so it is the one place the sheet can go.
    // With (2, 1) vacated and (2, 3) still taken, the next item lands on the open (2, 1).
    board.At({0, 4}).state = GridCellState::HalfOpen;
    const BotAction move = planner.Decide(State(board, {Bread}));
    ASSERT_EQ(move.kind, BotActionKind::Move) << move.reason;
    EXPECT_EQ(move.from, (engine::Vec2Int{2, 1}));
    EXPECT_EQ(move.to, (engine::Vec2Int{0, 4}));
}

TEST(AutoplayPlanner, EachStrategyPicksItsSideAndKeepsToIt) {
    struct Case {
        std::string name;
        BotStrategy strategy;
        std::vector<GridElementId> a;
        std::vector<GridElementId> b;
        // Index 0 belongs to side `a` and index 1 to side `b`, here and in `earned`. The first
        // case gives the dearer side more progress, to show that the cheapest strategy pays no
        // heed to badges.
        std::array<float, 2> progress;
        std::array<bool, 2> earned;
        int target;
    };
    // A sandwich costs two breads' taps, a pizza four; phones come from nowhere.
    const std::vector<Case> cases{
        {"cheapest takes the cheaper side", BotStrategy::Cheapest, {Pizza}, {Sandwich}, {0.7f, 0.0f}, {}, 1},
        {"badges takes the side whose badge has more progress",
         BotStrategy::Badges,
         {Pizza},
         {Sandwich},
         {0.7f, 0.35f},
         {},
         0},
        {"badges passes a badge already earned",
         BotStrategy::Badges,
         {Pizza},
         {Sandwich},
         {1.05f, 0.35f},
         {true, false},
         1},
        {"badges with equal progress takes the cheaper side",
         BotStrategy::Badges,
         {Pizza},
         {Sandwich},
         {0.35f, 0.35f},
         {},
         1},
        {"badges never aims at a side that cannot be made",
         BotStrategy::Badges,
         {Phone},
         {Sandwich},
         {0.7f, 0.0f},
         {},
         1},
        {"random never aims at a side that cannot be made", BotStrategy::Random, {Sandwich}, {Phone}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const BoardView board = Board();
        AutoplayPlanner planner(Config(), 5, c.strategy);
        PlannerState state = State(board, c.a, c.b);
        state.badgeProgress = c.progress;
        state.badgeEarned = c.earned;
        // The action is dropped on purpose: the call is needed because the target is settled
        // inside it.
        planner.Decide(state);
        EXPECT_EQ(planner.TargetChoice(), c.target) << c.name;
    }

    // Random spreads its picks over both sides, and then keeps to its pick even when the other
    // side is lit: it presses only its own side's go button.
    std::array<int, 2> picks{0, 0};
    // One seed settles one pick, so a spread shows only over several. The seeds are fixed, which
    // makes the outcome the same on every run.
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        const BoardView board = Board();
        AutoplayPlanner planner(Config(), seed, BotStrategy::Random);
        PlannerState state = State(board, {Pizza}, {Sandwich});
        planner.Decide(state);
        const int target = planner.TargetChoice();
        // The target serves as an index, which needs it to be 0 or 1. Both sides can be made from
        // bread here, so -1 is not expected.
        ++picks[static_cast<std::size_t>(target)];
        // `1 - target` is the other side: 0 gives 1 and 1 gives 0. Only that button is lit for the
        // next decision, and it must be left alone.
        state.goLit[static_cast<std::size_t>(1 - target)] = true;
        const BotAction action = planner.Decide(state);
        EXPECT_NE(action.kind, BotActionKind::PressGo) << "seed " << seed;
        EXPECT_EQ(planner.TargetChoice(), target) << "seed " << seed;
        // Both buttons are lit from here on, so the choice in the action shows which side the
        // planner stays with.
        state.goLit[static_cast<std::size_t>(target)] = true;
        EXPECT_EQ(planner.Decide(state).choice, target) << "seed " << seed;
    }
    EXPECT_GT(picks[0], 0);
    EXPECT_GT(picks[1], 0);
    EXPECT_EQ(ParseBotStrategy("badges"), BotStrategy::Badges);
    // Names are matched with their case, and an unknown one gives nothing instead of a default
    // strategy.
    EXPECT_EQ(ParseBotStrategy("Cheapest"), std::nullopt);
}

TEST(AutoplayPlanner, TheSameSeedMakesTheSameTieBreaks) {
    const BoardView board = Board();
    std::vector<int> first, second;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        AutoplayPlanner a(Config(), seed);
        AutoplayPlanner b(Config(), seed);
        // Both sides ask for the same single bread, so cost cannot separate them and the seed has
        // to break the tie.
        a.Decide(State(board, {Bread}, {Bread}));
        b.Decide(State(board, {Bread}, {Bread}));
        first.push_back(a.TargetChoice());
        second.push_back(b.TargetChoice());
    }
    // The lists are compared in order, so the two planners must agree for each seed, not just in
    // their totals.
    EXPECT_EQ(first, second);
    // Equal choices are split between the two over seeds.
    EXPECT_NE(std::count(first.begin(), first.end(), 0), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), 1), 0);
}

}  // namespace
}  // namespace game
