/*
 * Turns rounded rectangles into triangles and checks both the mesh data and the picture it gives.
 * The pixel tests start from one tile of known geometry, change a few fields, draw it on a small
 * canvas through a RenderQueue and probe single pixels. Those probes are worked out from the
 * tile's centre, size and radius, so changing any of these means working them out again.
 */
#include "engine/render/ShapeMesh.h"

#include <vector>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/RenderQueue.h"

namespace {

using engine::Color;
using engine::Rgba8;
using engine::RoundedRectMesh;
using render_test::Near;

constexpr Color CREAM = Color::FromRgb(0xFFF6E5);
// The byte forms repeat the colours above for comparing pixels; each pair must change together.
constexpr Rgba8 CREAM8{0xFF, 0xF6, 0xE5, 255};
constexpr Color TILE = Color::FromRgb(0xA8D8B9);
constexpr Rgba8 TILE8{0xA8, 0xD8, 0xB9, 255};
constexpr Color STROKE = Color::FromRgb(0x5A3E2B);
constexpr Rgba8 STROKE8{0x5A, 0x3E, 0x2B, 255};

// Spans x 40 to 160 and y 60 to 140, with corner arcs centred 20 pixels in from both sides. Equal
// top and bottom fills make it one flat colour.
RoundedRectMesh Tile() {
    RoundedRectMesh tile;
    tile.center = {100, 100};
    tile.size = {120, 80};
    tile.radius = 20;
    tile.fillTop = TILE;
    tile.fillBottom = TILE;
    return tile;
}

engine::Image Draw(const RoundedRectMesh& shape) {
    auto renderer = render_test::MakeOffscreen({.size = {200, 200}, .emoji = {}, .text = {}});
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    engine::AppendRoundedRect(shape, vertices, indices);
    engine::RenderQueue queue;
    queue.AddMesh(vertices, indices);
    renderer->BeginFrame(CREAM);
    // The queue just collects until Submit, so reading the pixels before this would show bare
    // background.
    queue.Submit(*renderer);
    return *renderer->ReadPixels();
}

TEST(ShapeMesh, ShapesWithoutAreaMakeNothingAndIndicesStayInRange) {
    struct Case {
        const char* name;
        engine::Vec2 size;
        float radius;
        float stroke;
        bool dashed;
        bool empty;
    };
    const Case cases[] = {
        {"no width", {0, 10}, 2, 0, false, true},
        {"negative height", {10, -1}, 2, 0, false, true},
        {"square corners", {10, 10}, 0, 0, false, false},
        {"radius past half the side", {40, 10}, 50, 2, false, false},
        {"stroke wider than the shape", {10, 10}, 3, 30, false, false},
        {"dashed", {100, 60}, 12, 3, true, false},
    };
    for (const auto& c : cases) {
        RoundedRectMesh shape = Tile();
        shape.size = c.size;
        shape.radius = c.radius;
        shape.strokeWidth = c.stroke;
        shape.dashed = c.dashed;
        // Every case has a shadow, so a shape without area must not leave its shadow behind
        // either.
        shape.shadow = Color(0, 0, 0, 0.3f);
        std::vector<engine::Vertex> vertices(3);  // appending keeps what is there
        std::vector<int> indices{0, 1, 2};
        engine::AppendRoundedRect(shape, vertices, indices);
        // Three indices were there beforehand, so a size of still three means nothing was
        // appended.
        EXPECT_EQ(indices.size() == 3, c.empty) << c.name;
        EXPECT_EQ(indices.size() % 3, 0u) << c.name;
        for (std::size_t i = 3; i < indices.size(); ++i) {
            // New indices must count from the vertices already present; ones starting at zero
            // would point into the caller's own triangle.
            ASSERT_GE(indices[i], 3) << c.name;
            ASSERT_LT(indices[i], static_cast<int>(vertices.size())) << c.name;
        }
    }
}

TEST(ShapeMesh, RoundedTileCoversItsInsideAndLeavesItsCornersOpen) {
    const auto image = Draw(Tile());
    // Inside, on the straight sides just within the edge, and outside.
    EXPECT_TRUE(Near(image.At(100, 100), TILE8));
    EXPECT_TRUE(Near(image.At(100, 62), TILE8));
    EXPECT_TRUE(Near(image.At(41, 100), TILE8));
    EXPECT_TRUE(Near(image.At(100, 57), CREAM8));
    EXPECT_TRUE(Near(image.At(37, 100), CREAM8));
    // The corner's box is open where the arc passes inside it.
    EXPECT_TRUE(Near(image.At(42, 62), CREAM8)) << "corner is rounded";
    // The arc's centre is (60, 80) with radius 20: (47, 67) is about 18 away and filled, while
    // (42, 62) is about 25 away and open.
    EXPECT_TRUE(Near(image.At(47, 67), TILE8)) << "the arc's inside is filled";
}

TEST(ShapeMesh, SolidOutlineRunsAllRoundAndADashedOneHasGaps) {
    RoundedRectMesh shape = Tile();
    shape.strokeWidth = 4;
    shape.stroke = STROKE;
    auto image = Draw(shape);
    EXPECT_TRUE(Near(image.At(100, 100), TILE8));
    int solid = 0;
    // Columns 62 to 137 are 76 pixels on the straight part of the top side, clear of the arcs.
    for (int x = 62; x < 138; ++x) solid += Near(image.At(x, 62), STROKE8, 8) ? 1 : 0;
    EXPECT_EQ(solid, 76) << "the top side is outlined all along";

    shape.dashed = true;
    shape.dashLength = 8;
    image = Draw(shape);
    int on = 0;
    int switches = 0;
    bool previous = false;
    for (int x = 62; x < 138; ++x) {
        const bool stroke = Near(image.At(x, 62), STROKE8, 8);
        on += stroke ? 1 : 0;
        // The first column has no predecessor; without this test a dash starting there would count
        // as a switch.
        if (x > 62 && stroke != previous) ++switches;
        previous = stroke;
    }
    EXPECT_GT(on, 20);
    EXPECT_LT(on, 56);
    EXPECT_GE(switches, 6) << "dashes and gaps alternate along a side";
}

TEST(ShapeMesh, GradientShadesTopToBottomAndTheShadowFallsBelow) {
    RoundedRectMesh shape = Tile();
    shape.fillTop = Color::FromRgb(0xFFFFFF);
    shape.fillBottom = Color::FromRgb(0x808080);
    shape.shadow = Color(0, 0, 0, 0.5f);
    shape.shadowOffset = {0, 8};
    shape.shadowSoftness = 4;
    const auto image = Draw(shape);
    // A linear blend from 255 to 128 gives about 248 near the top and 134 near the bottom, well
    // over 80 apart.
    EXPECT_GT(image.At(100, 64).r, image.At(100, 136).r + 80);
    // The shadow sits 8 lower and reaches y = 148, so row 145 lies below the tile but inside the
    // shadow. At the top it starts at 68, hidden by the tile.
    EXPECT_LT(image.At(100, 145).r, 200) << "a shadow shows under the bottom edge";
    EXPECT_TRUE(Near(image.At(100, 52), CREAM8)) << "and none above the top";
}

}  // namespace
