/*
 * Tests how pointer input becomes board actions. A press selects the element of an open cell,
 * movement past a threshold turns it into a drag, and a release ends in a drop, preceded by a
 * click if no drag began. The tests feed presses, moves and releases in screen pixels and read the
 * outcome from the cells, the energy and the element positions.
 */
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "engine/ui/EventSystem.h"

namespace game::boardtest {
namespace {

using engine::Vec2;
using engine::Vec3;

struct ThresholdCase {
    const char* name;
    float threshold;
    float movePixels;  // how far the pointer moves between press and release
    bool isTap;
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << c.name; }

class TapOrDragTest : public BoardTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(TapOrDragTest, APressBecomesADragOnlyPastTheThreshold) {
    const ThresholdCase& c = GetParam();
    Level level;
    level.All(Open, 5, 5).Put(Basket, 2, 2).Put(Bread, 0, 0);
    Start(BoardConfig(level), GridSettings(5, 5), c.threshold);
    const Vec2 press = ScreenOfCell(2, 2);
    // Each distance is small enough to stay over (2, 2), so the release is a drop on the basket's
    // own cell.
    const Vec2 moved{press.x + c.movePixels, press.y};

    Press(press);
    MoveTo(moved);
    auto* input = engine::SceneManager::Instance()
                      .ActiveScene()
                      ->FindObject("MergeGridInputHandler")
                      ->GetComponent<MergeGridInputHandler>();
    // The threshold itself still counts as a tap: with 1.0, a move of 1.0 is a tap and one of 2.0
    // a drag.
    EXPECT_EQ(input->IsDragging(), !c.isTap);
    // Bread cannot merge with the dragged basket, so its opacity shows whether the drag has begun.
    const float breadAlpha = ElementAt(0, 0)->SpriteRenderer()->GetColor().a;
    if (c.isTap) {
        EXPECT_EQ(WorldPositionAt(2, 2), Vec3(2, 2, 0)) << "a held element stays put";
        EXPECT_FLOAT_EQ(breadAlpha, 1.0f);
    } else {
        // The drag starts in the frame the threshold is passed: dimming, and the centre jumps
        // under the pointer.
        EXPECT_FLOAT_EQ(breadAlpha, 0.7f);
        const Vec3 expected = engine::Camera::Main()->ScreenToWorld({moved.x, moved.y, 0});
        EXPECT_NEAR(WorldPositionAt(2, 2).x, expected.x, 1e-4f);
        EXPECT_NEAR(WorldPositionAt(2, 2).y, expected.y, 1e-4f);
    }
    Release(moved);
    Wait(GridElement::SNAP_BACK_DURATION + 0.05f);
    // A tap costs one energy and adds a bread to the two elements, giving 9 and 3. A drag
    // generates nothing, so 10 and 2 remain.
    EXPECT_EQ(Energy().EnergyAmount(), c.isTap ? 9 : 10);
    EXPECT_EQ(Grid().ElementsInCells().Count(), c.isTap ? 3u : 2u);
    EXPECT_EQ(IdAt(2, 2), Basket) << "the drop on its own cell leaves it in place";
    EXPECT_EQ(WorldPositionAt(2, 2), Vec3(2, 2, 0));
}

INSTANTIATE_TEST_SUITE_P(Board, TapOrDragTest,
                         ::testing::Values(ThresholdCase{"HalfAPixelIsATap", 1.0f, 0.5f, true},
                                           ThresholdCase{"ExactlyTheThresholdIsATap", 1.0f, 1.0f, true},
                                           ThresholdCase{"TwoPixelsIsADrag", 1.0f, 2.0f, false},
                                           ThresholdCase{"AuthoredThreshold", 30.0f, 25.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, APressOnAHalfOpenCellSelectsNothing) {
    Level level;
    level.All(Open, 5, 5).State(HalfOpen, 1, 1).Put(Bread, 1, 1);
    Start(BoardConfig(level));
    Press(ScreenOfCell(1, 1));
    // With nothing selected by the press, the move carries nothing and the release has nothing to
    // drop.
    MoveTo(ScreenOfCell(3, 3));
    EXPECT_EQ(WorldPositionAt(1, 1), Vec3(1, 1, 0));
    Release(ScreenOfCell(3, 3));
    EXPECT_EQ(IdAt(1, 1), Bread);
    EXPECT_EQ(IdAt(3, 3), GridElementId::None);
}

TEST_F(BoardTest, APressOnAnEmptyOpenCellMovesNothing) {
    Level level;
    level.All(Open, 5, 5).Put(Bread, 1, 1);
    Start(BoardConfig(level));
    BoardEventLog log;
    Press(ScreenOfCell(2, 2));
    // The selection is made at the press alone: passing over the bread with the pointer down does
    // not pick it up.
    MoveTo(ScreenOfCell(1, 1));
    Release(ScreenOfCell(1, 1));
    EXPECT_EQ(IdAt(1, 1), Bread);
    EXPECT_EQ(WorldPositionAt(1, 1), Vec3(1, 1, 0));
    EXPECT_TRUE(log.events.empty());
}

TEST_F(BoardTest, ATapReleasedOnANeighbourClicksFirstThenDropsThere) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 2, 2);
    // The high threshold keeps a move of one whole cell a tap, so the release both clicks and
    // drops. The order shows in where the bread lands: generated from (2, 2) it goes up to (2, 3),
    // whereas after the drop it would have gone to (3, 3), above the basket's new cell.
    Start(BoardConfig(level), GridSettings(5, 5), 500.0f);
    Press(ScreenOfCell(2, 2));
    Release(ScreenOfCell(3, 2));
    EXPECT_EQ(Energy().EnergyAmount(), 9) << "clicked";
    EXPECT_EQ(IdAt(2, 3), Bread) << "generated beside its old cell";
    EXPECT_EQ(IdAt(3, 2), Basket) << "then moved by the drop";
    EXPECT_EQ(IdAt(2, 2), GridElementId::None);
}

struct FarCase {
    Vec3 world;
    int x, y;
};

void PrintTo(const FarCase& c, std::ostream* out) {
    *out << "release at "
         << "(" << c.world.x << ", " << c.world.y << ", " << c.world.z << ")";
}

class FarReleaseTest : public BoardTest, public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarReleaseTest, AReleaseOffTheBoardDropsOnTheNearestEdgeCell) {
    Level level;
    level.All(Open, 5, 5).Put(Bread, 2, 2);
    Start(BoardConfig(level));
    Press(ScreenOfCell(2, 2));
    MoveTo(ScreenOf(GetParam().world));
    Release(ScreenOf(GetParam().world));
    EXPECT_EQ(IdAt(GetParam().x, GetParam().y), Bread);
    EXPECT_EQ(ElementAt(GetParam().x, GetParam().y)->GetWorldPosition(),
              Vec3(static_cast<float>(GetParam().x), static_cast<float>(GetParam().y), 0));
}

// The nearest cell is found for each axis on its own. (-3, -1.4) is below the range on both and
// ends in (0, 0). For (6.4, 2.2) x is held at 4 while y rounds to 2, and for (2, 12) y is held at
// 4.
INSTANTIATE_TEST_SUITE_P(Board, FarReleaseTest,
                         ::testing::Values(FarCase{{-3.0f, -1.4f, 0}, 0, 0}, FarCase{{6.4f, 2.2f, 0}, 4, 2},
                                           FarCase{{2.0f, 12.0f, 0}, 2, 4}));

TEST_F(BoardTest, AQuickTapWithinOneFrameStillGenerates) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 2, 2);
    Start(BoardConfig(level));
    // Press and release arrive between two frames: the input keeps the release for the next one.
    engine::Input::FeedPointerDown(ScreenOfCell(2, 2));
    engine::Input::FeedPointerUp(ScreenOfCell(2, 2));
    // One frame handles the press and the next the release; after a single frame the tap would
    // still be unfinished.
    app.RunFrames(2);
    EXPECT_EQ(Energy().EnergyAmount(), 9);
    EXPECT_EQ(IdAt(2, 3), Bread);
}

TEST_F(BoardTest, APressTheInterfaceTookLeavesTheBoardAlone) {
    Level level;
    level.All(Open, 5, 5).Put(Basket, 2, 2).Put(Bread, 0, 0);
    Start(BoardConfig(level));
    // A shown popup blocks the board: neither a tap nor a drag reaches it.
    engine::ui::EventSystem::AddModalBlock();
    TapCell(2, 2);
    DragCell(0, 0, 4, 4);
    EXPECT_EQ(Energy().EnergyAmount(), 10);
    EXPECT_EQ(IdAt(0, 0), Bread);
    EXPECT_EQ(IdAt(4, 4), GridElementId::None);

    // The same tap works once the block is gone, so it was the block that stopped it. Each added
    // block needs its removal, or the board stays shut.
    engine::ui::EventSystem::RemoveModalBlock();
    TapCell(2, 2);
    EXPECT_EQ(Energy().EnergyAmount(), 9);
}

}  // namespace
}  // namespace game::boardtest
