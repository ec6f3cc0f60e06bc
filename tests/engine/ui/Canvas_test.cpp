/*
 * Checks how a canvas fits its reference resolution to the screen: first the bare scale
 * computation, row by row in a table, then canvases in a headless app whose sizes, rectangles and
 * point conversions follow from that scale. The expected numbers mix two coordinate systems:
 * screen y grows downwards from the top left corner, canvas y grows upwards from the bottom left.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "UiTestSupport.h"
#include "engine/platform/Platform.h"

namespace engine::ui {
namespace {

struct ScaleCase {
    const char* name;
    Vec2Int screen;
    ScreenMatchMode mode;
    float match;
    float scale;
};

TEST(CanvasScale, ReferenceResolutionMeetsTheScreen) {
    const Vec2 reference = Canvas::DEFAULT_REFERENCE_RESOLUTION;
    // Two ratios decide each ordinary row: screen width over reference width, and the same for
    // height. For 1920x1080 against 1080x1920 they are 1.7778 and 0.5625; Expand takes the
    // smaller, Shrink the larger. Match blends them geometrically, so 0.5 between 1 and 1.21875
    // gives their root, 1.10397. A 0x0 screen falls back to 1.
    const ScaleCase cases[] = {
        {"desktop window, exact portrait", {540, 960}, ScreenMatchMode::Expand, 0, 0.5f},
        {"tall phone keeps the width", {1080, 2340}, ScreenMatchMode::Expand, 0, 1.0f},
        {"landscape window keeps the height", {1920, 1080}, ScreenMatchMode::Expand, 0, 0.5625f},
        {"high-density phone", {1440, 2560}, ScreenMatchMode::Expand, 0, 4.0f / 3.0f},
        {"shrink fills a landscape window", {1920, 1080}, ScreenMatchMode::Shrink, 0, 16.0f / 9.0f},
        {"match width", {1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        {"match height", {1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.21875f},
        {"half way is the geometric mean", {1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.1039701f},
        {"minimised window", {0, 0}, ScreenMatchMode::Expand, 0, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, reference, c.mode, c.match), c.scale, 1e-5f);
    }
    // A reference with a zero side also yields 1 instead of a division by zero.
    EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({540, 960}, {0, 1920}, ScreenMatchMode::Expand, 0), 1.0f);
}

class CanvasTest : public engine::test::HeadlessAppTest {};

// A portrait layout holds together on a desktop window and on a tall phone: the canvas always
// contains the whole reference area, and what is anchored to an edge stays on that edge.
TEST_F(CanvasTest, APortraitLayoutStaysWholeAtTwoScreenSizes) {
    Canvas& canvas = Canvas::Create("Canvas");
    auto& goButton = test::Place(canvas.Object(), "Go", {0, 100}, {300, 120}, {0.5f, 0});
    auto& topBar = RectTransform::Create("TopBar", canvas.Object());
    // The anchors span the parent's top edge, so the zero width delta below means "as wide as the
    // canvas" while 150 is the bar's own height.
    topBar.SetAnchors({0, 1}, {1, 1});
    topBar.SetPivot({0.5f, 1});
    topBar.SetSizeDelta({0, 150});

    struct Expected {
        Vec2Int screen;
        Vec2 canvasSize;
        RectF go;
        RectF bar;
    };
    // At 540x960 the scale is 0.5: the button's centre lies 50 pixels above the bottom, at y 910,
    // and half of its 60 pixel height puts the top at 880. At 1080x2340 the scale is 1 and the
    // extra height goes to the canvas, so the top is 2340 - 100 - 60 = 2180.
    const Expected cases[] = {
        {{540, 960}, {1080, 1920}, {195, 880, 150, 60}, {0, 0, 540, 75}},
        {{1080, 2340}, {1080, 2340}, {390, 2180, 300, 120}, {0, 0, 1080, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.y);
        Platform::SetScreenSize(c.screen);
        EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 1e-3f);
        EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 1e-3f);
        EXPECT_EQ(goButton.ScreenRect(), c.go);
        EXPECT_EQ(topBar.ScreenRect(), c.bar);
    }
}

TEST_F(CanvasTest, ScreenAndCanvasPointsConvertBothWays) {
    Platform::SetScreenSize({540, 960});
    Canvas& canvas = Canvas::Create("Canvas");
    const Vec2 canvasPoint = canvas.ScreenToCanvas({0, 0});
    EXPECT_FLOAT_EQ(canvasPoint.x, 0.0f);
    EXPECT_FLOAT_EQ(canvasPoint.y, 1920.0f);
    const Vec2 bottomRight = canvas.ScreenToCanvas({540, 960});
    EXPECT_FLOAT_EQ(bottomRight.x, 1080.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 0.0f);
    const Vec2 back = canvas.CanvasToScreen(canvas.ScreenToCanvas({123, 456}));
    EXPECT_FLOAT_EQ(back.x, 123.0f);
    EXPECT_FLOAT_EQ(back.y, 456.0f);
}

TEST_F(CanvasTest, ANestedCanvasIsPartOfItsRoot) {
    Canvas& root = Canvas::Create("Root");
    auto& inner = test::Place(root.Object(), "Inner", {0, 0}, {200, 200});
    auto& nested = inner.Object().AddComponent<Canvas>();
    EXPECT_TRUE(root.IsRootCanvas());
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_EQ(inner.GetCanvas(), &root);
    // Its rectangle is placed by its anchors, not stretched over the screen.
    EXPECT_FLOAT_EQ(inner.Size().x, 200.0f);
}

}  // namespace
}  // namespace engine::ui
