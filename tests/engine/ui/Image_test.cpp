/*
 * Checks how an image turns its sprite, fill settings and aspect setting into a draw item. Each
 * test changes the shared image, and Drawn() runs a frame and looks the image up in the new draw
 * list. Straight fills are compared as rectangles with matching uv parts, radial fills by the area
 * or position of their mesh vertices. The expected numbers are in screen pixels, with y growing
 * downwards.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "UiTestSupport.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

class ImageTest : public engine::test::HeadlessAppTest {
protected:
    Canvas& canvas = Canvas::Create("Canvas");
    // Screen rectangle (440, 910, 200, 100).
    Image& image = test::PlaceImage(canvas.Object(), "Bar", {0, 0}, {200, 100});

    // Setters show up in the draw list only after a frame has run, so each check calls this again
    // after a change. The result is null when the image draws nothing.
    const DrawItem* Drawn() {
        app.RunFrames(1);
        return UiSystem::GetDrawList().Find(image);
    }

    // The area the item's triangles cover, as a share of the rectangle.
    double CoveredShare(const DrawItem& item) {
        const auto vertices = UiSystem::GetDrawList().Vertices(item);
        const auto indices = UiSystem::GetDrawList().Indices(item);
        double area = 0.0;
        // Three indices make one triangle; the i + 2 bound keeps a leftover index or two from
        // being read as one.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec2 a = vertices[indices[i]].position;
            const Vec2 b = vertices[indices[i + 1]].position;
            const Vec2 c = vertices[indices[i + 2]].position;
            // Half the cross product of two edges is the triangle's area. The absolute value makes
            // the winding irrelevant, but overlapping triangles would count twice.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        }
        return area / (200.0 * 100.0);
    }
};

struct LinearFillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    RectF rect;
    RectF uv;
};

TEST_F(ImageTest, LinearFillsShowTheirShareFromTheirOrigin) {
    image.SetSprite(Sprite::Emoji("\U0001F31F"));
    // The uv part shrinks with the rectangle, so the picture is cut and not squeezed. From the
    // right at 0.25, the width is 200 * 0.25 = 50, x is 440 + 150 = 590 and uv starts at 0.75.
    // From the bottom, the 25 pixels start at 910 + 75 = 985.
    const LinearFillCase cases[] = {
        {"from the left", FillMethod::Horizontal, Image::ORIGIN_LEFT, 0.3f, {440, 910, 60, 100}, {0, 0, 0.3f, 1}},
        {"from the right",
         FillMethod::Horizontal,
         Image::ORIGIN_RIGHT,
         0.25f,
         {590, 910, 50, 100},
         {0.75f, 0, 0.25f, 1}},
        {"from the bottom",
         FillMethod::Vertical,
         Image::ORIGIN_BOTTOM,
         0.25f,
         {440, 985, 200, 25},
         {0, 0.75f, 1, 0.25f}},
        {"from the top", FillMethod::Vertical, Image::ORIGIN_TOP, 0.4f, {440, 910, 200, 40}, {0, 0, 1, 0.4f}},
        {"full", FillMethod::Vertical, Image::ORIGIN_TOP, 1.0f, {440, 910, 200, 100}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        const DrawItem* item = Drawn();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, DrawKind::Sprite);
        EXPECT_NEAR(item->rect.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(item->rect.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(item->rect.w, c.rect.w, 1e-3f);
        EXPECT_NEAR(item->rect.h, c.rect.h, 1e-3f);
        EXPECT_NEAR(item->uv.x, c.uv.x, 1e-6f);
        EXPECT_NEAR(item->uv.y, c.uv.y, 1e-6f);
        EXPECT_NEAR(item->uv.w, c.uv.w, 1e-6f);
        EXPECT_NEAR(item->uv.h, c.uv.h, 1e-6f);
    }
}

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
    // NaN compares false with both bounds, so it needs its own case: it has to end as 0, not be
    // stored.
    const struct {
        float set;
        float kept;
    } cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}, {0.7f, 0.7f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.kept);
    }
    image.SetFillAmount(0.0f);
    // An amount of 0 leaves no item at all, not one of zero size.
    EXPECT_EQ(Drawn(), nullptr);
}

TEST_F(ImageTest, RadialFillsCoverTheirShareOfTheRectangle) {
    image.SetFillMethod(FillMethod::Radial360);
    for (float amount : {0.125f, 0.25f, 0.5f, 0.875f}) {
        SCOPED_TRACE(amount);
        image.SetFillAmount(amount);
        const DrawItem* item = Drawn();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, DrawKind::Mesh);
        EXPECT_NEAR(CoveredShare(*item), amount, 1e-4);
    }
    // A full radial fill is the plain rectangle.
    image.SetFillAmount(1.0f);
    // The image has no sprite here, hence Rect and not Sprite.
    EXPECT_EQ(Drawn()->kind, DrawKind::Rect);
}

TEST_F(ImageTest, ARadialFillGrowsClockwiseFromItsOrigin) {
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(Image::ORIGIN_RADIAL_BOTTOM);
    image.SetFillAmount(0.25f);
    const Vec2 centre{540, 960};
    // Clockwise from the bottom on screen runs towards the left: the lower-left quarter.
    const auto inLowerLeft = [&](const DrawItem& item) {
        for (const Vertex& vertex : UiSystem::GetDrawList().Vertices(item)) {
            // Screen y grows downwards, so the lower half has the larger y. Vertices on the centre
            // lines count as inside, with a small margin for rounding.
            if (vertex.position.x > centre.x + 1e-3f || vertex.position.y < centre.y - 1e-3f) return false;
        }
        return true;
    };
    EXPECT_TRUE(inLowerLeft(*Drawn()));
    image.SetFillClockwise(false);
    // The other way round, the quarter lies to the right of the centre, so some vertex has x above
    // 540.
    EXPECT_FALSE(inLowerLeft(*Drawn()));
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideItsRectangle) {
    image.SetSprite(Sprite::Emoji("\U0001F9FA"));
    image.SetPreserveAspect(true);
    const DrawItem* item = Drawn();
    // The picture is square, so the height of 100 limits it; the spare 100 of width is split
    // evenly and x becomes 440 + 50 = 490.
    EXPECT_EQ(item->rect, (RectF{490, 910, 100, 100}));
    image.GetRectTransform()->SetPivot({0, 0.5f});
    EXPECT_EQ(Drawn()->rect.w, 100.0f);
    // The pivot also decides where the spare width goes: with pivot x at 0 the picture sits
    // against the left edge, where centring it would give 50.
    EXPECT_EQ(image.DrawnRect().x, 0.0f);
}

}  // namespace
}  // namespace engine::ui
