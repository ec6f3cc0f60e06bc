/*
 * Tests what happens when a dragged element is released over a cell: it moves, merges or goes
 * back. A merge has two phases, and many tests look at the board between them: at the drop both
 * cells are emptied and the target is reserved, and once the dragged element has arrived the
 * result appears and the cells around it may open. Most drops go through the pointer; a few call
 * the grid's drop method directly, so that the element starts from its own cell and the merge
 * takes a known time.
 */
#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace game::boardtest {
namespace {

using engine::Vec3;

// Speed 2 over one cell, then the pop-in: a merge next door is done within a second.
constexpr float MERGE_TIME = 1.0f;

struct DropCase {
    const char* name;
    // Given to cell (3, 3) alone; the bread always starts in open (1, 1).
    GridCellState targetState;
    GridElementId standing;  // None: the target cell is empty
    bool moves;
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class DropRuleTest : public BoardTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRuleTest, TheTargetStateDecidesWhetherTheElementMoves) {
    const DropCase& c = GetParam();
    Level level;
    level.All(Open, 5, 5).State(c.targetState, 3, 3).Put(Bread, 1, 1);
    if (c.standing != GridElementId::None) level.Put(c.standing, 3, 3);
    Start(BoardConfig(level));
    BoardEventLog log;

    DragCell(1, 1, 3, 3);
    // Also waited for when the drop should be refused, so that a merge started by mistake would
    // have finished and shown its result.
    Wait(MERGE_TIME);
    if (c.moves) {
        EXPECT_EQ(IdAt(1, 1), GridElementId::None);
        EXPECT_EQ(IdAt(3, 3), Bread);
        EXPECT_EQ(WorldPositionAt(3, 3), Vec3(3, 3, 0));
        EXPECT_EQ(log.events, std::vector<std::string>{"ContentChanged"})
            << "a move tells the displays, which count only items in open cells";
    } else {
        EXPECT_EQ(IdAt(1, 1), Bread);
        EXPECT_EQ(WorldPositionAt(1, 1), Vec3(1, 1, 0)) << "back at its cell at once";
        EXPECT_EQ(IdAt(3, 3), c.standing);
        EXPECT_EQ(Cell(3, 3).GridCellState(), c.targetState);
        EXPECT_TRUE(log.events.empty());
    }
    ExpectBoardConsistent();
}

// An empty target takes the bread when it is open or half-open and in no other state. A second
// bread, which would merge in an open cell, does not help in a closed, locked or stateless one.
// The beach shows the opposite: the cell is open, but no recipe joins it with bread.
INSTANTIATE_TEST_SUITE_P(Board, DropRuleTest,
                         ::testing::Values(DropCase{"EmptyOpen", Open, GridElementId::None, true},
                                           DropCase{"EmptyHalfOpen", HalfOpen, GridElementId::None, true},
                                           DropCase{"EmptyClosed", Closed, GridElementId::None, false},
                                           DropCase{"EmptyLocked", Locked, GridElementId::None, false},
                                           DropCase{"EmptyNone", NoState, GridElementId::None, false},
                                           DropCase{"MatchInClosed", Closed, Bread, false},
                                           DropCase{"MatchInLocked", Locked, Bread, false},
                                           DropCase{"MatchInNone", NoState, Bread, false},
                                           DropCase{"NoRecipeInOpen", Open, Beach, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, AnElementMovedIntoAHalfOpenCellCanNoLongerBePickedUp) {
    Level level;
    level.All(Open, 5, 5).State(HalfOpen, 2, 2).Put(Bread, 1, 1);
    Start(BoardConfig(level));
    DragCell(1, 1, 2, 2);
    ASSERT_EQ(IdAt(2, 2), Bread);
    // A half-open cell takes an item in but does not give it out, so this second press selects
    // nothing and the bread stays.
    DragCell(2, 2, 4, 4);
    EXPECT_EQ(IdAt(2, 2), Bread);
    EXPECT_EQ(IdAt(4, 4), GridElementId::None);
    GridCell* found = nullptr;
    EXPECT_FALSE(Grid().IsGridElementPresentInAnyFreeCell(Bread, 1, found)) << "no longer available";
}

TEST_F(BoardTest, AGeneratorDroppedOnAnEmptyHalfOpenCellGoesBack) {
    // Parked there it could be neither tapped nor picked up again. Onto an open cell it moves,
    // and an item still parks on a half-open cell.
    Level level;
    level.All(Open, 5, 5).State(HalfOpen, 3, 3).State(HalfOpen, 0, 4).Put(Basket, 1, 1).Put(Bread, 4, 0);
    Start(BoardConfig(level));
    BoardEventLog log;
    DragCell(1, 1, 3, 3);
    Wait(MERGE_TIME);
    EXPECT_EQ(IdAt(1, 1), Basket);
    EXPECT_EQ(IdAt(3, 3), GridElementId::None);
    EXPECT_EQ(WorldPositionAt(1, 1), Vec3(1, 1, 0));
    EXPECT_TRUE(log.events.empty());

    // The same basket does move to an open cell, so it was the half-open state that sent it back
    // before.
    DragCell(1, 1, 2, 2);
    EXPECT_EQ(IdAt(2, 2), Basket);
    DragCell(4, 0, 0, 4);
    EXPECT_EQ(IdAt(0, 4), Bread) << "items may still be parked";
    ExpectBoardConsistent();
}

TEST_F(BoardTest, DroppingOnItsOwnCellSnapsBackToTheCentre) {
    Level level;
    level.All(Open, 5, 5).Put(Bread, 2, 2);
    Start(BoardConfig(level));
    BoardEventLog log;
    Press(ScreenOfCell(2, 2));
    // Cells are centred on whole coordinates, so this point still belongs to (2, 2) and the
    // release is a drop on the element's own cell.
    MoveTo(ScreenOf({2.3f, 1.8f, 0}));
    EXPECT_NE(WorldPositionAt(2, 2), Vec3(2, 2, 0)) << "follows the pointer";
    Release(ScreenOf({2.3f, 1.8f, 0}));
    EXPECT_NE(WorldPositionAt(2, 2), Vec3(2, 2, 0)) << "eased back, not a jump";
    Wait(GridElement::SNAP_BACK_DURATION + 0.05f);
    EXPECT_EQ(WorldPositionAt(2, 2), Vec3(2, 2, 0));
    // The content of the board is the same as before, so returning home sends no event.
    EXPECT_TRUE(log.events.empty());
    ExpectBoardConsistent();
}

TEST_F(BoardTest, MergeOpensItsCellAndHalfOpensClosedEdgeNeighbours) {
    // Bread in open (1, 2) dropped on bread in half-open (2, 2), whose neighbours are: above
    // closed, below locked, right half-open, left (the source) open; the diagonals closed.
    Level level;
    level.All(Closed, 5, 5).State(Open, 1, 2).State(HalfOpen, 2, 2).State(Locked, 2, 1).State(HalfOpen, 3, 2);
    level.Put(Bread, 1, 2).Put(Bread, 2, 2);
    Start(BoardConfig(level));
    BoardEventLog log;

    DragCell(1, 2, 2, 2);
    // The cells are emptied at the drop, not on arrival, so counts taken during the merge leave
    // both breads out. The board has to be consistent in this state too, which is why it is
    // checked here and again at the end.
    EXPECT_EQ(IdAt(1, 2), GridElementId::None);
    EXPECT_EQ(IdAt(2, 2), GridElementId::None) << "both cells read as empty while the merge runs";
    EXPECT_EQ(Grid().MergesInProgress(), 1u);
    EXPECT_EQ(log.events, std::vector<std::string>{"ContentChanged"}) << "both items left their cells";
    ExpectBoardConsistent();

    Wait(MERGE_TIME);
    EXPECT_EQ(Grid().MergesInProgress(), 0u);
    EXPECT_EQ(IdAt(2, 2), Sandwich);
    EXPECT_EQ(IdAt(1, 2), GridElementId::None);
    EXPECT_EQ(Cell(2, 2).GridCellState(), Open);
    // Of the four edge neighbours only the closed one changes. Locked (2, 1) keeps its lock, and
    // the cells that were already half-open or open are not set back.
    EXPECT_EQ(Cell(2, 3).GridCellState(), HalfOpen);
    EXPECT_EQ(Cell(2, 1).GridCellState(), Locked);
    EXPECT_EQ(Cell(3, 2).GridCellState(), HalfOpen);
    EXPECT_EQ(Cell(1, 2).GridCellState(), Open);
    EXPECT_EQ(Cell(3, 3).GridCellState(), Closed) << "diagonals stay";
    EXPECT_EQ(Cell(1, 1).GridCellState(), Closed);
    // The merge reports changed content twice: when the breads leave their cells and when the
    // sandwich is in place. The created event comes before the second report.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"ContentChanged", "CreatedWithMerge:Food_Lv2_Sandwitch", "ContentChanged"}));
    ExpectBoardConsistent();
}

TEST_F(BoardTest, AMergeResultPopsInAfterTheDrop) {
    Level level;
    level.All(Open, 5, 5).Put(Bread, 0, 0).Put(Bread, 2, 0);
    Start(BoardConfig(level));
    // Released over the target, the dragged element has no way left to go.
    DragCell(0, 0, 2, 0);
    // With no distance left the move takes no time, so the sandwich is already in the cell while
    // its visuals are still growing.
    Wait(0.1f);
    EXPECT_EQ(IdAt(2, 0), Sandwich);
    GridElement* sandwich = ElementAt(2, 0);
    EXPECT_LT(sandwich->VisualsTransform()->LocalScale().x, 1.0f) << "popping in";
    Wait(0.4f);
    EXPECT_EQ(sandwich->VisualsTransform()->LocalScale(), Vec3::One());
    EXPECT_EQ(sandwich->SpriteRenderer()->SortingOrder(), GridElement::IN_CELL_SORTING_ORDER);
}

TEST_F(BoardTest, MergeMoveTakesDistanceOverSpeed) {
    Level level;
    level.All(Open, 5, 5).Put(Bread, 0, 0).Put(Bread, 2, 0);
    Start(BoardConfig(level));
    // Dropped from its own cell, as a tap released two cells away would be.
    GridCell& source = Cell(0, 0);
    // Fetched before the drop, because afterwards the source cell reads as empty and could no
    // longer supply it.
    GridElement* moving = source.GridElement();
    // The target comes first and the source second. No pointer has carried the element, so it has
    // the full two units to travel.
    Grid().OnDropSelectedElement(&Cell(2, 0), &source);
    EXPECT_EQ(moving->SpriteRenderer()->SortingOrder(), GridElement::MOVING_SORTING_ORDER);
    Wait(0.5f);
    EXPECT_GT(moving->GetWorldPosition().x, 1.0f) << "eases out: past half way at half time";
    EXPECT_LT(moving->GetWorldPosition().x, 2.0f);
    EXPECT_EQ(IdAt(2, 0), GridElementId::None);
    // 0.5 + 0.55 = 1.05 seconds, just past the one second the move takes.
    Wait(0.55f);
    EXPECT_EQ(IdAt(2, 0), Sandwich) << "arrives after 2 units / 2 per second";
}

struct OrderCase {
    GridElementId dragged;
    GridElementId standing;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << ToString(c.dragged) << " onto " << ToString(c.standing); }

class MergeOrderTest : public BoardTest, public ::testing::WithParamInterface<OrderCase> {};

// Both orders must give pizza although sandwich and beach change places as dragged and standing
// element.
TEST_P(MergeOrderTest, ARecipeMergesInEitherOrder) {
    Level level;
    level.All(Open, 5, 5).Put(GetParam().dragged, 1, 1).Put(GetParam().standing, 1, 2);
    Start(BoardConfig(level));
    DragCell(1, 1, 1, 2);
    Wait(MERGE_TIME);
    EXPECT_EQ(IdAt(1, 2), Pizza);
    EXPECT_EQ(IdAt(1, 1), GridElementId::None);
}

INSTANTIATE_TEST_SUITE_P(Board, MergeOrderTest,
                         ::testing::Values(OrderCase{Sandwich, Beach}, OrderCase{Beach, Sandwich}));

TEST_F(BoardTest, ADropOnARunningMergesCellReturnsTheElement) {
    Level level;
    level.All(Open, 5, 5).Put(Bread, 0, 0).Put(Bread, 2, 0).Put(Beach, 4, 4);
    Start(BoardConfig(level));
    GridElement* source = ElementAt(0, 0);
    Grid().OnDropSelectedElement(&Cell(2, 0), &Cell(0, 0));  // a merge over two units: one second
    ASSERT_EQ(Grid().MergesInProgress(), 1u);
    // Empty and reserved hold at the same time while a merge runs. Code that looks for a free cell
    // has to ask both: going by emptiness alone, the beach would move in here and the sandwich
    // would arrive in an occupied cell.
    EXPECT_TRUE(Grid().IsCellEmpty(Cell(2, 0)));
    EXPECT_TRUE(Grid().IsCellReserved(Cell(2, 0)));

    DragCell(4, 4, 2, 0);
    EXPECT_EQ(IdAt(4, 4), Beach) << "the reserved cell takes no other element";
    Wait(GridElement::SNAP_BACK_DURATION + 0.05f);
    EXPECT_EQ(WorldPositionAt(4, 4), Vec3(4, 4, 0)) << "eased back home";
    // The refused drop must not disturb the merge, whose element is still on its way.
    EXPECT_TRUE(source->IsMoving());

    // Longer than the whole one-second move, so the merge is over however much of it had passed.
    // The reservation ends with it.
    Wait(1.1f);
    EXPECT_EQ(IdAt(2, 0), Sandwich);
    EXPECT_FALSE(Grid().IsCellReserved(Cell(2, 0)));
    ExpectBoardConsistent();
}

TEST_F(BoardTest, TheNearestEmptyCellSearchPassesOverARunningMergesCell) {
    // The basket at (0, 0); its first neighbour in search order, (0, 1), is the merge's target.
    Level level;
    level.All(Open, 5, 5).Put(Basket, 0, 0).Put(Bread, 0, 2).Put(Bread, 0, 1);
    Start(BoardConfig(level));
    // One unit at speed 2 takes half a second, so the tap below falls within the merge.
    Grid().OnDropSelectedElement(&Cell(0, 1), &Cell(0, 2));
    ASSERT_TRUE(Grid().IsCellReserved(Cell(0, 1)));
    TapCell(0, 0);
    EXPECT_EQ(IdAt(0, 1), GridElementId::None);
    EXPECT_EQ(IdAt(1, 0), Bread) << "the next cell in search order";
    // The generated bread in (1, 0) and the sandwich in (0, 1) end up side by side, neither
    // replacing the other.
    Wait(MERGE_TIME);
    EXPECT_EQ(IdAt(0, 1), Sandwich);
    ExpectBoardConsistent();
}

struct DimCase {
    bool dimmingOn;
    float dimmed;  // opacity of an element that cannot merge with the dragged bread
};

void PrintTo(const DimCase& c, std::ostream* out) { *out << (c.dimmingOn ? "dimming on" : "dimming off"); }

class DimmingTest : public BoardTest, public ::testing::WithParamInterface<DimCase> {};

TEST_P(DimmingTest, ADragDimsWhatCannotMergeAndTheReleaseRestoresIt) {
    Level level;
    // One element for each situation: bread to drag, bread that matches, a beach without a recipe
    // for bread, and a pizza in a closed cell.
    level.All(Open, 5, 5).State(Closed, 4, 4).Put(Bread, 0, 0).Put(Bread, 1, 0).Put(Beach, 2, 0).Put(Pizza, 4, 4);
    auto config = BoardConfig(level);
    config["settings"][0]["fadeNonMergeElementsOnElementDrag"] = GetParam().dimmingOn;
    Start(config);
    // Looks the element up by cell on each call, so after the drop the dragged bread has to be
    // asked for at (3, 3).
    auto alpha = [&](int x, int y) { return ElementAt(x, y)->SpriteRenderer()->GetColor().a; };

    Press(ScreenOfCell(0, 0));
    // Far enough to turn the press into a drag; dimming starts with the drag and not with the
    // press.
    MoveTo(ScreenOf({0.5f, 0.5f, 0}));
    EXPECT_FLOAT_EQ(alpha(0, 0), 1.0f) << "the dragged element itself";
    EXPECT_FLOAT_EQ(alpha(1, 0), 1.0f) << "can merge with bread";
    EXPECT_FLOAT_EQ(alpha(2, 0), GetParam().dimmed);
    EXPECT_FLOAT_EQ(alpha(4, 4), GetParam().dimmed) << "also in a closed cell";
    EXPECT_EQ(ElementAt(0, 0)->SpriteRenderer()->SortingOrder(), GridElement::MOVING_SORTING_ORDER);

    Release(ScreenOf({3.0f, 3.0f, 0}));
    ASSERT_EQ(IdAt(3, 3), Bread);
    for (auto [x, y] : {std::pair{3, 3}, {1, 0}, {2, 0}, {4, 4}}) EXPECT_FLOAT_EQ(alpha(x, y), 1.0f);
    EXPECT_EQ(ElementAt(3, 3)->SpriteRenderer()->SortingOrder(), GridElement::IN_CELL_SORTING_ORDER);
}

// With the setting off, nothing fades and the opacity stays at 1 throughout.
INSTANTIATE_TEST_SUITE_P(Board, DimmingTest, ::testing::Values(DimCase{true, 0.7f}, DimCase{false, 1.0f}));

TEST_F(BoardTest, AFreshItemDraggedDuringItsFlightEndsWhereItWasDropped) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 0, 0);
    Start(BoardConfig(level));
    TapCell(0, 0);
    ASSERT_EQ(IdAt(0, 1), Bread);
    ASSERT_TRUE(ElementAt(0, 1)->IsMoving());
    // The drag has to end the flight to (0, 1), or it would pull the item back after the drop. The
    // item may still be small when it is picked up, so the scale must reach 1 as well.
    DragCell(0, 1, 4, 4);
    Wait(1.0f);
    ASSERT_EQ(IdAt(4, 4), Bread);
    EXPECT_EQ(WorldPositionAt(4, 4), Vec3(4, 4, 0));
    EXPECT_EQ(ElementAt(4, 4)->GetTransform().LocalScale(), Vec3::One());
}

}  // namespace
}  // namespace game::boardtest
