/*
 * Checks how a list of corners becomes the outline that meshes are built from.
 * CheckPolygonIsConvex first sorts corner lists into convex, reversed and non-convex;
 * CalculateShape then fills a vertex list with positions, normals, colours and texture
 * coordinates. Rounded corners are replaced by arcs whose size is clamped to the edges and whose
 * point count comes from GetArcSegmentCount. Tiled outlines get a closing point so that the
 * texture can run once around. The tests mostly use a 100 x 50 rectangle centred on the origin,
 * with y pointing up.
 */
#include "qmodules/polygons/ShapeGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "PolygonFixtures.h"

namespace qmodules::polygons {
namespace {

using namespace fixtures;
using engine::Vec2;
using Status = ShapeGenerator::ConvexStatus;

// The corners have no offset and no rounding, so each lies at (anchor - 0.5) * size.
std::vector<Corner> FromAnchors(std::initializer_list<Vec2> anchors) {
    std::vector<Corner> corners;
    for (Vec2 a : anchors) corners.push_back(Corner::Create({}, a, 0, false));
    return corners;
}

// ---- Convexity -------------------------------------------------------------------------------

struct ConvexCase {
    const char* name;
    std::vector<Vec2> anchors;
    Status expected;
};

// The result depends on which way the corners turn. Collinear corners do not turn at all and still
// count as convex; the dent at (0.5, 0.5) turns against the rest, and fewer than three corners are
// non-convex.
TEST(ShapeGeneratorConvexity, ClassifiesCornerLists) {
    const ConvexCase cases[] = {
        {"clockwise rectangle", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, Status::Convex},
        {"counter-clockwise rectangle", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Status::ReversedConvex},
        {"clockwise triangle", {{0.5f, 1}, {1, 0}, {0, 0}}, Status::Convex},
        {"three collinear corners", {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}}, Status::Convex},
        {"dented pentagon", {{0, 1}, {1, 1}, {1, 0}, {0.5f, 0.5f}, {0, 0}}, Status::NonConvex},
        {"two corners", {{0, 0}, {1, 1}}, Status::NonConvex},
        {"no corners", {}, Status::NonConvex},
    };
    for (const auto& c : cases) {
        std::vector<Corner> corners;
        for (Vec2 a : c.anchors) corners.push_back(Corner::Create({}, a, 0, false));
        EXPECT_EQ(ShapeGenerator::CheckPolygonIsConvex(corners, {100, 50}), c.expected) << c.name;
    }
}

TEST(ShapeGeneratorConvexity, PositionHoldersAreCheckedLikeCorners) {
    const std::vector<Vertex> clockwise = {{{-1, 1}}, {{1, 1}}, {{1, -1}}, {{-1, -1}}};
    std::vector<Vertex> reversed(clockwise.rbegin(), clockwise.rend());
    // This overload takes no size, because vertices already hold final positions while corners
    // need the rectangle to resolve their anchors.
    EXPECT_EQ(ShapeGenerator::CheckPolygonIsConvex(std::span<const Vertex>(clockwise)), Status::Convex);
    EXPECT_EQ(ShapeGenerator::CheckPolygonIsConvex(std::span<const Vertex>(reversed)), Status::ReversedConvex);
}

TEST(ShapeGeneratorOutline, CounterClockwiseCornersRaiseTheOrderingError) {
    const auto corners = FromAnchors({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Starts with one vertex, so that the empty list at the end proves old content is removed even
    // when the call throws.
    std::vector<Vertex> out = {Vertex{}};
    try {
        ShapeGenerator::CalculateShape(out, corners, {100, 50}, false, 10, 32);
        FAIL() << "no error raised";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Incorrect vertices ordering in convex polygon");
    }
    EXPECT_TRUE(out.empty());
}

TEST(ShapeGeneratorOutline, NonConvexCornersGiveAnEmptyOutline) {
    // Unlike reversed corners, non-convex ones raise no error. The caller sees just an emptied
    // list.
    std::vector<Vertex> out = {Vertex{}, Vertex{}};
    ShapeGenerator::CalculateShape(out, FromAnchors({{0, 1}, {1, 1}, {1, 0}, {0.5f, 0.5f}, {0, 0}}), {100, 50}, false,
                                   10, 32);
    EXPECT_TRUE(out.empty());
}

TEST(ShapeGeneratorOutline, CollinearCornersGiveADegenerateOutline) {
    const auto out = Outline(FromAnchors({{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}}));
    ASSERT_EQ(out.size(), 3u);
    for (const auto& p : out) {
        EXPECT_FLOAT_EQ(p.position.y, 0.0f);
        // The outline has no area and folds back on itself, a case where normalising a zero vector
        // would produce NaN.
        EXPECT_TRUE(std::isfinite(p.normal.x) && std::isfinite(p.normal.y));
    }
}

TEST(ShapeGeneratorOutline, SharpRectangleStartsAtTheLastCornerWithBisectorNormals) {
    const auto out = Outline(Rectangle());
    ASSERT_EQ(out.size(), 4u);
    // The outline begins with the last corner of the list, the bottom left, and then follows the
    // list order.
    const Vec2 positions[] = {{-50, -25}, {-50, 25}, {50, 25}, {50, -25}};
    const Vec2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // At a right angle the two edge normals add up to (±1, ±1), so each component of the unit
    // bisector is sqrt(0.5), about 0.707.
    const float d = std::sqrt(0.5f);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(out[i].position, positions[i])) << i;
        EXPECT_TRUE(Near(out[i].uv, uvs[i])) << i;
        EXPECT_TRUE(Near(out[i].normal, {positions[i].x > 0 ? d : -d, positions[i].y > 0 ? d : -d}, 1e-5f)) << i;
        EXPECT_FLOAT_EQ(out[i].deviationRatio, 1.0f) << i;
    }
}

// ---- Rounding --------------------------------------------------------------------------------

struct RoundingCase {
    const char* name;
    float value;
    bool percent;
    float expectedTangent;  // 0: the corner stays sharp
};

// Only the top-left corner of a 100 x 50 rectangle is rounded; its arc leaves the top edge
// `tangent` units from the corner and the left edge as far below it.
TEST(ShapeGeneratorRounding, TangentLengthIsClampedToHalfTheShorterEdge) {
    // Two corners share an edge, so each may use up to half of it, which keeps neighbouring arcs
    // from overlapping. The shorter edge at the corner is 50, so the limit is 25: 40 units become
    // 25. A percent value is a fraction of that limit, so 0.5 gives 12.5 and 2 is capped at 25.
    const RoundingCase cases[] = {
        {"units within the edge", 10, false, 10},
        {"units beyond half the shorter edge", 40, false, 25},
        {"exactly half the shorter edge", 25, false, 25},
        {"half of the half edge", 0.5f, true, 12.5f},
        {"the whole half edge", 1, true, 25},
        {"a fraction above one", 2, true, 25},
        {"no rounding", 0, false, 0},
        {"negative rounding", -5, false, 0},
    };
    for (const auto& c : cases) {
        const auto out = Outline(Rectangle(c.value, 0, 0, 0, c.percent));
        const float t = c.expectedTangent;
        if (t == 0) {
            EXPECT_EQ(out.size(), 4u) << c.name;
            EXPECT_TRUE(FindPoint(out, {-50, 25})) << c.name;
            continue;
        }
        // The arc replaces the sharp corner with its two tangent points. For t = 10 these are
        // (-50, 15) and (-40, 25).
        EXPECT_FALSE(FindPoint(out, {-50, 25})) << c.name;
        EXPECT_TRUE(FindPoint(out, {-50, 25 - t})) << c.name;
        EXPECT_TRUE(FindPoint(out, {-50 + t, 25})) << c.name;
        // A right angle rounds with a quarter circle of radius t about (-50 + t, 25 - t).
        for (const auto& p : out) {
            // Picks the points strictly inside the t x t square at the corner. The margin leaves
            // out the tangent points, which were checked above.
            if (p.position.x < -50 + t - 1e-3f && p.position.y > 25 - t + 1e-3f) {
                EXPECT_NEAR((p.position - Vec2{-50 + t, 25 - t}).Length(), t, 1e-3f) << c.name;
            }
        }
    }
}

struct SharingCase {
    const char* name;
    Vec2 size;
    float rounding;
    std::size_t expectedPoints;
    std::vector<Vec2> mustContain;
};

TEST(ShapeGeneratorRounding, ArcsMeetingMidEdgeShareOneTangentPoint) {
    // The point counts follow from arc length / 10 units. Radius 50 gives 78.5, so 8 segments and
    // 9 points per arc; radius 25 gives 39.3, so 4 segments and 5 points. One point is subtracted
    // for each place where two arcs meet: 36 - 4 = 32 and 20 - 2 = 18.
    const SharingCase cases[] = {
        // Four 90° arcs of radius 50 (8 segments each) meeting at the edge midpoints: a circle.
        {"full square", {100, 100}, 100, 4 * 9 - 4, {{0, 50}, {50, 0}, {0, -50}, {-50, 0}}},
        // Arcs of radius 25 meet on the short sides only; the long sides keep both tangent points.
        {"full 100 x 50 rectangle",
         {100, 50},
         100,
         4 * 5 - 2,
         {{-25, 25}, {25, 25}, {25, -25}, {-25, -25}, {-50, 0}, {50, 0}}},
    };
    for (const auto& c : cases) {
        const auto out = Outline(Rectangle(c.rounding, c.rounding, c.rounding, c.rounding), c.size);
        EXPECT_EQ(out.size(), c.expectedPoints) << c.name;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The index wraps so that the last point is also compared with the first. A doubled
            // tangent point would give distance 0, whereas real neighbours are almost 10 units
            // apart.
            const Vec2 next = out[(i + 1) % out.size()].position;
            EXPECT_GT((out[i].position - next).Length(), 0.5f) << c.name << " points " << i << " and next";
        }
        for (Vec2 p : c.mustContain) EXPECT_TRUE(FindPoint(out, p)) << c.name << " (" << p.x << ", " << p.y << ")";
    }
}

TEST(ShapeGeneratorRounding, FullSquareIsACircle) {
    for (const auto& p : Outline(Rectangle(1, 1, 1, 1, true), {100, 100})) {
        EXPECT_NEAR(p.position.Length(), 50.0f, 1e-3f);
        // Both vectors have unit length, so a dot product of 1 means the normal points straight
        // out from the centre.
        EXPECT_NEAR(Vec2::Dot(p.normal, p.position.Normalized()), 1.0f, 1e-3f);
    }
}

TEST(ShapeGeneratorRounding, CornerColourColoursItsArc) {
    auto corners = Rectangle(10);
    corners[0].color = {1, 0, 0, 1};
    for (const auto& p : Outline(corners)) {
        // Radius 10 puts the arc in x from -50 to -40 and y from 15 to 25. The margin includes the
        // tangent points, which must carry the corner's colour too.
        const bool onArc = p.position.x < -40 + 1e-3f && p.position.y > 15 - 1e-3f;
        EXPECT_EQ(p.color, onArc ? engine::Color(1, 0, 0, 1) : engine::Color::White())
            << p.position.x << ", " << p.position.y;
    }
}

// ---- Segment counts --------------------------------------------------------------------------

struct SegmentCase {
    float arcLength;
    float units;
    int maxVertices;
    int expected;
};

TEST(ShapeGeneratorArcs, SegmentCountFollowsArcLength) {
    // The minimum of 4 is applied to the count before the cap. 15.7 / 10 rounds to 2 and becomes 4
    // even with a maximum of 1, while 100 / 10 = 10 is above the minimum and is then cut to 1.
    // Zero or negative units give the minimum.
    const SegmentCase cases[] = {
        {15.7f, 10, 32, 4},                      // 1.57 rounds to 2, raised to the minimum
        {45, 10, 32, 4},                         // 4.5: ties go to even
        {55, 10, 32, 6},                         // 5.5
        {65, 10, 32, 6},                         // 6.5
        {71, 10, 32, 7},    {1000, 10, 32, 32},  // capped
        {100, 0, 32, 4},                         // zero unit length
        {100, -5, 32, 4},   {15.7f, 10, 1, 4},   // the minimum holds even above a lower maximum
        {100, 10, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShapeGenerator::GetArcSegmentCount(c.arcLength, c.units, c.maxVertices), c.expected)
            << c.arcLength << " / " << c.units << " max " << c.maxVertices;
    }
}

TEST(ShapeGeneratorArcs, QuarterCircleOfRadiusTenHasFivePoints) {
    // Radius 10, 90°: arc length 15.7 gives 4 segments, so 5 points replace the sharp corner.
    EXPECT_EQ(Outline(Rectangle(10)).size(), 3u + 5u);
    // The same arc with 1 unit per vertex: 15.7 rounds to 16 segments, so 17 points. The next line
    // caps it at 6 segments, so 7 points. The 3 are the sharp corners.
    EXPECT_EQ(Outline(Rectangle(10), {100, 50}, false, 1, 32).size(), 3u + 17u);
    EXPECT_EQ(Outline(Rectangle(10), {100, 50}, false, 1, 6).size(), 3u + 7u);
}

TEST(ShapeGeneratorArcs, UnvalidatedMaximumEmitsNoInvalidPoints) {
    // These maxima skip OnValidate, which would raise them to 1. The arcs are about 39 units long,
    // far above the minimum count, so the cap takes effect and a step divided by zero segments
    // would give NaN positions.
    for (int maxVertices : {0, -3}) {
        for (const auto& p : Outline(Rectangle(25, 25, 25, 25), {100, 50}, false, 1, maxVertices)) {
            EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y)) << maxVertices;
        }
    }
}

// ---- Tiled texture coordinates ---------------------------------------------------------------

TEST(ShapeGeneratorTiling, SharpRectangleRunsTheTextureOnceAround) {
    const auto out = Outline(Rectangle(), {100, 50}, true);
    ASSERT_EQ(out.size(), 5u);
    // Distance walked from the bottom left, divided by the perimeter of 300: up the left edge 50,
    // along the top 150, down the right edge 200 and back at the start 300.
    const float expectedU[] = {0.0f, 50.0f / 300, 150.0f / 300, 200.0f / 300, 1.0f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].uv.x, expectedU[i], 1e-5f) << i;
        EXPECT_FLOAT_EQ(out[i].uv.y, 0.0f) << i;
    }
    // The closing point repeats the first one but has u = 1. If the first point were reused, the
    // last edge would run from 200 / 300 back to 0.
    EXPECT_EQ(out.back().position, out.front().position);
    EXPECT_EQ(out.back().normal, out.front().normal);
}

TEST(ShapeGeneratorTiling, RoundedOutlineGainsOneClosingPoint) {
    // The first set mixes sharp, small and clamped corners (30 becomes 25); in the second the arcs
    // meet on the short sides and share points.
    for (const auto& corners : {Rectangle(12, 0, 30, 5), Rectangle(1, 1, 1, 1, true)}) {
        const auto plain = Outline(corners);
        const auto tiled = Outline(corners, {100, 50}, true);
        ASSERT_EQ(tiled.size(), plain.size() + 1);
        EXPECT_FLOAT_EQ(tiled.front().uv.x, 0.0f);
        EXPECT_FLOAT_EQ(tiled.back().uv.x, 1.0f);
        for (std::size_t i = 1; i < tiled.size(); ++i) EXPECT_GE(tiled[i].uv.x, tiled[i - 1].uv.x) << i;
        // Tiling must leave the plain outline as it is and add its extra point at the end.
        for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(tiled[i].position, plain[i].position) << i;
    }
}

TEST(ShapeGeneratorTiling, PerimeterIsClosed) {
    const auto out = Outline(Rectangle());
    EXPECT_FLOAT_EQ(ShapeGenerator::GetLength(out, out.size()), 300.0f);
    // The length includes the way back to the first point, so two points count their 50 unit side
    // twice.
    EXPECT_FLOAT_EQ(ShapeGenerator::GetLength(out, 2), 100.0f);  // there and back along one side
}

TEST(ShapeGeneratorOutline, ZeroSizeRectangleKeepsFiniteTextureCoordinates) {
    for (const auto& p : Outline(Rectangle(), {0, 0})) {
        // Dividing a position by a zero size would give NaN, so the coordinates fall back to the
        // middle of the texture.
        EXPECT_EQ(p.uv, Vec2(0.5f, 0.5f));
    }
}

}  // namespace
}  // namespace qmodules::polygons
