/*
 * Checks the board as play sees it: where cells stand and what the camera centres on, which cell a
 * world point falls in, which neighbours a cell has, how a level fills the cells, and how a cell's
 * state decides whether its item can be counted, consumed or dragged. Most tests build a level
 * first, hand it to Start inside a BoardConfig, and then read the result through Grid(), Cell()
 * and IdAt(). Consumption is the exception: it goes in as an event on the bus, and its outcome is
 * read from both the event log and the cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BoardTestSupport.h"
#include "game/board/ConsumeGridElementEvent.h"

namespace game::boardtest {
namespace {

using engine::Vec2Int;
using engine::Vec3;

TEST_F(BoardTest, LayoutPlacesNamedCellsFromTheOriginAndCentresTheCamera) {
    // GridSettings takes rows before columns, while All and CellAt take x before y.
    // GridSettings(3, 5) therefore describes the same board as All(Open, 5, 3): x runs from 0 to 4
    // and y from 0 to 2.
    Start(BoardConfig(Level().All(Open, 5, 3)), GridSettings(3, 5));
    int cells = 0;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 3; ++y) cells += Grid().CellAt(x, y) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(cells, 15);
    EXPECT_EQ(Grid().CellAt(5, 0), nullptr);
    EXPECT_EQ(Cell(4, 2).GetWorldPosition(), Vec3(4, 2, 0));
    EXPECT_EQ(Cell(4, 2).GridPosition(), Vec2Int(4, 2));
    EXPECT_EQ(Cell(4, 2).Object().Name(), "Cell_4_2");
    // The cell centres run from x = 0 to x = 4, so the middle of the board is 2 and not 2.5.
    EXPECT_FLOAT_EQ(engine::Camera::Main()->GetTransform().Position().x, 2.0f);
}

TEST_F(BoardTest, CellSizeSpacesTheCellsAndTheCamera) {
    Start(BoardConfig(Level().All(Open, 4, 2)), GridSettings(2, 4, 1.5f));
    EXPECT_EQ(Cell(3, 1).GetWorldPosition(), Vec3(4.5f, 1.5f, 0));
    // Half the board's width less half a cell: 1.5 * 4 * 0.5 = 3, minus 0.75 gives 2.25, the
    // middle of centres that run from 0 to 4.5.
    EXPECT_FLOAT_EQ(engine::Camera::Main()->GetTransform().Position().x, 1.5f * 4 * 0.5f - 0.75f);
}

struct RoundingCase {
    Vec3 world;
    Vec2Int cell;
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << "world "
         << "(" << c.world.x << ", " << c.world.y << ", " << c.world.z << ")"
         << " in cell "
         << "(" << c.cell.x << ", " << c.cell.y << ")";
}

// BoardTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WorldToCellTest : public BoardTest, public ::testing::WithParamInterface<RoundingCase> {};

// The position lookup and the cell lookup have to agree for the same point, so both are checked on
// each case.
TEST_P(WorldToCellTest, RoundsHalvesToEvenAndClampsToTheBoard) {
    Start(BoardConfig(Level().All(Open, 5, 5)));
    EXPECT_EQ(Grid().GetNearestCellPosition(GetParam().world), GetParam().cell);
    EXPECT_EQ(Grid().GetCellAtWorldPosition(GetParam().world), &Cell(GetParam().cell.x, GetParam().cell.y));
}

constexpr float INF = std::numeric_limits<float>::infinity();

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 1.5 gives 2. Points beyond the edge
// land on the nearest border cell, so (-3, 10) becomes (0, 4), and z plays no part. The huge and
// infinite values need clamping before any conversion to int, because converting a float outside
// int's range is undefined. NaN is expected to give 0.
INSTANTIATE_TEST_SUITE_P(Board, WorldToCellTest,
                         ::testing::Values(RoundingCase{{2.5f, 0.4f, 0}, {2, 0}}, RoundingCase{{3.5f, 0, 0}, {4, 0}},
                                           RoundingCase{{-0.5f, 1.5f, 0}, {0, 2}},
                                           RoundingCase{{0.49f, 0.51f, 0}, {0, 1}}, RoundingCase{{-3, 10, 0}, {0, 4}},
                                           RoundingCase{{1, 1, 99}, {1, 1}}, RoundingCase{{1e12f, -1e12f, 0}, {4, 0}},
                                           RoundingCase{{-INF, INF, 0}, {0, 4}},
                                           RoundingCase{{std::nanf(""), 2, 0}, {0, 2}}));

// The vectors are compared element by element, so the order counts: up, down, right, left, then
// the four diagonals. At a corner the missing neighbours are skipped and the rest keep their
// order, which is why (0, 0) yields up, right and the one diagonal.
TEST_F(BoardTest, NeighboursComeInTheirFixedOrderAndStayOnTheBoard) {
    Start(BoardConfig(Level().All(Open, 5, 5)));
    auto positions = [](const std::vector<GridCell*>& cells) {
        std::vector<Vec2Int> out;
        for (GridCell* cell : cells) out.push_back(cell->GridPosition());
        return out;
    };
    EXPECT_EQ(positions(Grid().GetValidGridCellNeighbors({0, 0})), (std::vector<Vec2Int>{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(positions(Grid().GetValidGridCellCardinalNeighbors({0, 0})), (std::vector<Vec2Int>{{0, 1}, {1, 0}}));
    EXPECT_EQ(positions(Grid().GetValidGridCellNeighbors({2, 2})),
              (std::vector<Vec2Int>{{2, 3}, {2, 1}, {3, 2}, {1, 2}, {3, 3}, {3, 1}, {1, 3}, {1, 1}}));
    EXPECT_EQ(positions(Grid().GetValidGridCellCardinalNeighbors({4, 4})), (std::vector<Vec2Int>{{4, 3}, {3, 4}}));
}

TEST_F(BoardTest, LevelFirstElementWinsLastStateWinsUnnamedCellsStayNone) {
    Level level;
    // Only Bread ends up on the board: Beach comes second for (1, 1), None places nothing, and (9,
    // 9) lies outside. That is the single element counted at the end.
    level.Put(Bread, 1, 1).Put(Beach, 1, 1).Put(GridElementId::None, 2, 2).Put(Beach, 9, 9);
    level.State(Closed, 1, 1).State(Open, 1, 1).State(Open, 2, 2).State(Locked, -1, 0);
    Start(BoardConfig(level));
    EXPECT_EQ(IdAt(1, 1), Bread);
    EXPECT_EQ(Cell(1, 1).GridCellState(), Open);
    EXPECT_EQ(IdAt(2, 2), GridElementId::None);
    // No state entry names (3, 3), so it keeps NoState; a cell is not open by default.
    EXPECT_EQ(Cell(3, 3).GridCellState(), NoState);
    // Entries outside the board are left out, with a line in the log.
    EXPECT_EQ(Grid().ElementsInCells().Count(), 1u);
    ExpectBoardConsistent();
}

TEST_F(BoardTest, EachStateShowsOnlyItsOwnVisuals) {
    Start(BoardConfig(Level()));
    GridCell& cell = Cell(0, 0);
    auto shown = [&](const char* name) { return cell.Object().FindChild(name)->ActiveSelf(); };
    struct Case {
        GridCellState state;
        bool halfOpen, closed, locked;
    };
    // The same cell passes through the states in turn, so a visual left on by the previous state
    // fails the next case. Open comes after HalfOpen and expects all three to be off.
    for (const Case& c :
         {Case{NoState, false, false, false}, Case{Closed, false, true, false}, Case{Locked, false, false, true},
          Case{HalfOpen, true, false, false}, Case{Open, false, false, false}}) {
        cell.SetGridCellState(c.state);
        EXPECT_EQ(shown("HalfOpenStateVisuals"), c.halfOpen) << ToString(c.state);
        EXPECT_EQ(shown("ClosedStateVisuals"), c.closed) << ToString(c.state);
        EXPECT_EQ(shown("LockedStateVisuals"), c.locked) << ToString(c.state);
    }
}

TEST_F(BoardTest, AvailableItemsCountOnlyOpenCells) {
    Level level;
    level.All(Open, 5, 5).State(HalfOpen, 3, 0).Put(Bread, 1, 0).Put(Bread, 3, 0).Put(Beach, 4, 4);
    Start(BoardConfig(level));
    // Starts out non-null so that the failed search below is seen to clear it.
    GridCell* found = &Cell(0, 0);
    EXPECT_FALSE(Grid().IsGridElementPresentInAnyFreeCell(Bread, 2, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(Grid().IsGridElementPresentInAnyFreeCell(Bread, 0, found)) << "an amount of 0 asks for one";
    EXPECT_EQ(found, &Cell(1, 0));

    // The second Bread was on the board all along; opening its cell is enough to make it count.
    Cell(3, 0).SetGridCellState(Open);
    EXPECT_TRUE(Grid().IsGridElementPresentInAnyFreeCell(Bread, 2, found));
    EXPECT_EQ(found, &Cell(3, 0)) << "the second one found";
    EXPECT_FALSE(Grid().IsGridElementPresentInAnyFreeCell(Pizza, 1, found));
    // An amount of zero or less is not met by finding nothing: the item still has to be there.
    EXPECT_FALSE(Grid().IsGridElementPresentInAnyFreeCell(Pizza, 0, found));
    EXPECT_FALSE(Grid().IsGridElementPresentInAnyFreeCell(Pizza, -3, found));
}

TEST_F(BoardTest, ConsumptionRemovesOneOpenItemAndPublishesOnce) {
    Level level;
    level.All(Open, 5, 5).State(HalfOpen, 0, 0).Put(Beach, 0, 0).Put(Bread, 1, 0).Put(Bread, 2, 0);
    Start(BoardConfig(level));
    BoardEventLog log;
    auto& bus = qmodules::events::EventBus::singleton();

    bus.Send(ConsumeGridElementEvent(Bread));
    EXPECT_EQ(log.events, std::vector<std::string>{"ContentChanged"});
    // Adding the two comparisons demands that exactly one Bread is left without fixing which of
    // the two is taken.
    EXPECT_EQ((IdAt(1, 0) == Bread) + (IdAt(2, 0) == Bread), 1);
    ExpectBoardConsistent();

    // Without this the event from the first consumption would still be in the log and the
    // emptiness check below would fail.
    log.events.clear();
    bus.Send(ConsumeGridElementEvent(Beach));  // only in a half-open cell
    bus.Send(ConsumeGridElementEvent(Pizza));  // not on the board
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(IdAt(0, 0), Beach);
    // Three items were placed and one was consumed, so two remain, also after a frame has run.
    app.RunFrames(1);
    EXPECT_EQ(Grid().ElementsInCells().Count(), 2u);
}

TEST_F(BoardTest, ACellWithoutStateTakesNoPartInPlay) {
    Level level;
    level.All(Open, 5, 5).Put(Bread, 0, 0).Put(Bread, 1, 0);
    level.states.erase(level.states.begin());  // (0, 0) is not named
    Start(BoardConfig(level));
    // Confirms that the erased entry was the one for (0, 0); the rest of the test means nothing
    // otherwise.
    ASSERT_EQ(Cell(0, 0).GridCellState(), NoState);
    DragCell(0, 0, 2, 2);
    EXPECT_EQ(IdAt(0, 0), Bread) << "cannot be picked up";
    DragCell(1, 0, 0, 0);
    // Lets time pass before looking, so a drop that is accepted late would show as well.
    Wait(1.0f);
    EXPECT_EQ(IdAt(1, 0), Bread) << "accepts no drop";
    GridCell* found = nullptr;
    EXPECT_TRUE(Grid().IsGridElementPresentInAnyFreeCell(Bread, 1, found));
    EXPECT_EQ(found, &Cell(1, 0)) << "not available";
}

}  // namespace
}  // namespace game::boardtest
