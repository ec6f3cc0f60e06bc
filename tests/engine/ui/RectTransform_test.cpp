/*
 * Checks how a rectangle's anchors, pivot, position and size become a place on the canvas and on
 * the screen. Most tests put children under one shared panel and compare canvas rectangles, whose
 * y grows upwards. Rectangles are read both before and after something above them changes, since a
 * cached result must not outlive that change. Further tests cover objects without a rectangle,
 * scaled parents and resizing along one axis.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "UiTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

using test::Place;

// Compares with a small tolerance, because anchors, pivots and scales multiply floats and exact
// equality would be brittle.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

void ExpectVecNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class RectTransformTest : public engine::test::HeadlessAppTest {
protected:
    // The reference screen, so canvas units are pixels; a 400 x 200 panel in the middle of the
    // 1080 x 1920 canvas: its canvas rectangle is (340, 860, 400, 200).
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& panel = Place(canvas.Object(), "Panel", {0, 0}, {400, 200});
};

struct PlacementCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    // Added to the span between the anchors, so it equals the size only where both anchors
    // coincide; on stretched axes a negative value is an inset.
    Vec2 sizeDelta;
    Rect canvasRect;
    // Offsets run from each anchor to the matching corner: offsetMin is anchoredPosition - pivot *
    // sizeDelta, and offsetMax is offsetMin + sizeDelta. For the upper-right case that is -10 - 1
    // * 100 = -110 and back to -10.
    Vec2 offsetMin;
    Vec2 offsetMax;
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    // For "stretched with insets" the anchors span the panel's 400 x 200, so the size is 380 x
    // 160. The offset 0 - 0.5 * -20 = 10 moves the left edge from 340 to 350. For "top bar" both
    // anchors lie on the panel's top edge at 1060, and the pivot at the top makes the bar hang
    // down to 1000.
    const PlacementCase cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 935, 100, 50},
         {-50, -25},
         {50, 25}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {350, 880, 100, 50}, {10, 20}, {110, 70}},
        {"upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {630, 990, 100, 50},
         {-110, -70},
         {-10, -20}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {350, 880, 380, 160},
         {10, 20},
         {-10, -20}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {340, 1000, 400, 60}, {0, -60}, {0, 0}},
        {"pivot at upper left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 50},
         {540, 910, 100, 50},
         {0, -50},
         {100, 0}},
        {"middle half", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {440, 860, 200, 200}, {0, 0}, {0, 0}},
        {"stretched and moved", {0, 0}, {1, 1}, {0, 0}, {5, -5}, {-10, 0}, {345, 855, 390, 200}, {5, -5}, {-5, -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new child, so no setting carries over from the case before.
        auto& child = RectTransform::Create("Child", panel.Object());
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        ExpectRectNear(child.CanvasRect(), c.canvasRect);
        ExpectVecNear(child.OffsetMin(), c.offsetMin);
        ExpectVecNear(child.OffsetMax(), c.offsetMax);
        // The own rectangle is relative to the pivot.
        ExpectRectNear(child.GetRect(), {-c.pivot.x * c.canvasRect.width, -c.pivot.y * c.canvasRect.height,
                                         c.canvasRect.width, c.canvasRect.height});

        // Writing the offsets back through their setters puts the rectangle in the same place.
        auto& twin = RectTransform::Create("Twin", panel.Object());
        twin.SetAnchors(c.anchorMin, c.anchorMax);
        twin.SetPivot(c.pivot);
        // Position and size are never set on the twin; both must come out of the two offsets,
        // given the same anchors and pivot.
        twin.SetOffsetMin(c.offsetMin);
        twin.SetOffsetMax(c.offsetMax);
        ExpectRectNear(twin.CanvasRect(), c.canvasRect);
        ExpectVecNear(twin.AnchoredPosition(), c.anchoredPosition);
        ExpectVecNear(twin.SizeDelta(), c.sizeDelta);
    }
}

TEST_F(RectTransformTest, ScreenRectFlipsToTopLeftPixels) {
    auto& child = Place(panel.Object(), "Child", {0, 0}, {100, 50}, {0, 1});
    // The child now hangs from the panel's upper-left corner at (340, 1060) and covers canvas y
    // from 1010 to 1060.
    child.SetPivot({0, 1});
    // Canvas (340, 1010) is the child's upper-left corner: 1920 - 1060 = 860 from the top.
    const RectF screen = child.ScreenRect();
    EXPECT_FLOAT_EQ(screen.x, 340.0f);
    EXPECT_FLOAT_EQ(screen.y, 860.0f);
    EXPECT_FLOAT_EQ(screen.w, 100.0f);
    EXPECT_FLOAT_EQ(screen.h, 50.0f);
    EXPECT_TRUE(child.ContainsScreenPoint({341, 861}));
    // One pixel left of the edge at 340, with the same y as the hit above, so only x decides.
    EXPECT_FALSE(child.ContainsScreenPoint({339, 861}));
}

TEST_F(RectTransformTest, ChangesAboveReachEveryCachedDescendant) {
    auto& middle = RectTransform::Create("Middle", panel.Object());
    middle.StretchToParent({10, 10}, {10, 10});
    auto& leaf = RectTransform::Create("Leaf", middle.Object());
    leaf.StretchToParent();
    // This read also fills the caches of the whole chain; without it the checks below would not
    // show that changes above reach a stored result.
    ExpectRectNear(leaf.CanvasRect(), {350, 870, 380, 180});

    panel.SetSizeDelta({600, 400});
    // The panel grows around its centre to (240, 760, 600, 400), and the insets of 10 on each side
    // give the leaf's rectangle.
    ExpectRectNear(leaf.CanvasRect(), {250, 770, 580, 380});

    panel.SetAnchoredPosition({100, 0});
    ExpectRectNear(leaf.CanvasRect(), {350, 770, 580, 380});

    // A new parent with another size: the cached layout is not reused.
    auto& other = Place(canvas.Object(), "Other", {0, 0}, {200, 100}, {0, 0});
    other.SetPivot({0, 0});
    middle.Object().SetParent(&other.Object());
    // The other panel sits at the canvas origin and is 200 x 100, which leaves 180 x 80 inside the
    // insets. The leaf itself was not touched.
    ExpectRectNear(leaf.CanvasRect(), {10, 10, 180, 80});

    // A screen of another size moves everything anchored to the canvas.
    Platform::SetScreenSize({1080, 2340});
    // The centre of the taller canvas is at y = 1170, and half the panel's height below it is 970.
    // The x keeps the earlier shift: 540 + 100 - 300 = 340.
    ExpectRectNear(panel.CanvasRect(), {340, 970, 600, 400});
}

TEST_F(RectTransformTest, AnObjectWithoutARectangleInBetweenIsSeeThrough) {
    SceneObject& group = panel.Object().CreateChild("Plain group");
    auto& child = RectTransform::Create("Child", group);
    child.StretchToParent();
    // The search for a parent rectangle goes past the plain group, so stretching uses the panel's
    // size.
    EXPECT_EQ(child.ParentRect(), &panel);
    ExpectRectNear(child.CanvasRect(), {340, 860, 400, 200});
}

TEST_F(RectTransformTest, TransformScaleScalesAboutThePivotWithTheChildren) {
    auto& child = Place(panel.Object(), "Child", {100, 0}, {50, 50});
    panel.Object().GetTransform().SetLocalScale({2, 0.5f, 1});
    // The panel keeps its centre (540, 960); the child's centre 100 to the right becomes 200.
    ExpectRectNear(panel.CanvasRect(), {140, 910, 800, 100});
    // The scale applies to the child's offset and size alike: the centre is 540 + 100 * 2 = 740,
    // the size 100 x 25, so the corner is (690, 947.5).
    ExpectRectNear(child.CanvasRect(), {690, 947.5f, 100, 25});
    ExpectVecNear(child.CanvasPosition(), {740, 960});
}

TEST_F(RectTransformTest, SetCanvasPositionLandsThePivotOnAPointThroughScaledParents) {
    auto& marker = Place(panel.Object(), "Marker", {0, 0}, {20, 20});
    auto& target = Place(canvas.Object(), "Target", {-300, 500}, {40, 40});
    panel.Object().GetTransform().SetLocalScale({2, 2, 1});
    // The target is 300 left of and 500 above the panel's centre. Under a scale of 2 the marker
    // has to move by half of that, (-150, 250), so the setter must undo the parent's scale.
    marker.SetCanvasPosition(target.CanvasPosition());
    ExpectVecNear(marker.CanvasPosition(), target.CanvasPosition());
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsStretchAnchors) {
    auto& bar = RectTransform::Create("Bar", panel.Object());
    bar.SetAnchors({0, 0}, {0.5f, 1});
    bar.SetPivot({0, 0.5f});
    bar.SetSizeDelta({0, 0});
    // The anchors span half the panel, 200, so reaching 120 takes a size delta of -80. The height
    // stays stretched at 200, and the pivot on the left keeps the left edge at 340.
    bar.SetSizeWithCurrentAnchors(Axis::Horizontal, 120);
    EXPECT_FLOAT_EQ(bar.Size().x, 120.0f);
    EXPECT_FLOAT_EQ(bar.Size().y, 200.0f);
    EXPECT_FLOAT_EQ(bar.CanvasRect().x, 340.0f);
}

}  // namespace
}  // namespace engine::ui
