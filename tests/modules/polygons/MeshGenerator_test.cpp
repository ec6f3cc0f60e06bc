/*
 * Builds meshes from body, stroke and shadow settings and checks the vertices and indices that
 * come out. A mesh consists of rings: copies of the outline, each pushed along its normal by some
 * offset, with the innermost one filled and bands of triangles between neighbours. The offsets are
 * tested first on their own, then the ring and triangle counts, then positions, colours and
 * texture coordinates. The default rectangle spans -50 to 50 by -25 to 25, and its outline runs
 * clockwise from the bottom left. Rings are stored one after another, so with 4 points vertex 4 +
 * i lies on the same corner as vertex i.
 */
#include "qmodules/polygons/MeshGenerator.h"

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
using engine::Color;
using engine::Vec2;
using P = OutlinePosition;

// ---- Ring offsets ----------------------------------------------------------------------------

struct OffsetsCase {
    const char* name;
    BodySettings body;
    StrokeSettings stroke;
    // Signed distances from the outline: negative is inside, positive outside. The values are
    // listed in the order of the fields.
    MeshGenerator::RingOffsets expected;
};

TEST(MeshGeneratorRingOffsets, PlaceEachBandAlongTheNormal) {
    const auto black = Color::Black();
    // An inside stroke of 3 covers -3 to 0. A soft edge of 1 centred on each border spreads it by
    // half a unit both ways: -3.5 to -2.5 and -0.5 to 0.5. A centred stroke of 2 covers -1 to 1,
    // and a soft edge of 2 outside it reaches -3 and 3. In the defaults row the body's soft edge
    // ends at -2, exactly where both inner stroke rings lie, so there is no gap between them.
    const OffsetsCase cases[] = {
        // body, bodyAntialiasing, strokeInnerAntialiasing, strokeInner, strokeOuter, strokeOuterAntialiasing
        {"inside stroke, no body",
         BodySettings::WithoutBody(),
         StrokeSettings::Custom({3, P::Inside}, black, {1, P::Center}),
         {-3, -3, -3.5f, -2.5f, -0.5f, 0.5f}},
        {"body with outside soft edge, no stroke",
         BodySettings::Colored(Color::White()),
         StrokeSettings::WithoutStroke(),
         {0, 1, 0, 0, 0, 0}},
        {"defaults: body blends into the stroke",
         BodySettings::DefaultValues(),
         StrokeSettings::DefaultValues(),
         {-3, -2, -2, -2, -0.5f, 0.5f}},
        {"outside stroke without soft edges",
         BodySettings::WithoutBody(),
         StrokeSettings::Custom({4, P::Outside}, black, {0, P::Center}),
         {0, 0, 0, 0, 4, 4}},
        {"centred stroke, soft edge outside",
         BodySettings::WithoutBody(),
         StrokeSettings::Custom({2, P::Center}, black, {2, P::Outside}),
         {-1, -1, -3, -1, 1, 3}},
        {"inside body edge under a centred stroke",
         BodySettings::Custom(Color::White(), {2, P::Inside}),
         StrokeSettings::Custom({2, P::Center}, black, {0, P::Center}),
         {-3, -1, -1, -1, 1, 1}},
    };
    for (const auto& c : cases) {
        const auto corners = Rectangle();
        // Only the offsets are computed here, so a wrong one is reported by field and case instead
        // of as a shifted vertex.
        const auto r =
            MeshGenerator::CalculateRingOffsets(MakeKey(c.body, c.stroke, ShadowSettings::WithoutShadow(), corners));
        EXPECT_FLOAT_EQ(r.body, c.expected.body) << c.name;
        EXPECT_FLOAT_EQ(r.bodyAntialiasing, c.expected.bodyAntialiasing) << c.name;
        EXPECT_FLOAT_EQ(r.strokeInnerAntialiasing, c.expected.strokeInnerAntialiasing) << c.name;
        EXPECT_FLOAT_EQ(r.strokeInner, c.expected.strokeInner) << c.name;
        EXPECT_FLOAT_EQ(r.strokeOuter, c.expected.strokeOuter) << c.name;
        EXPECT_FLOAT_EQ(r.strokeOuterAntialiasing, c.expected.strokeOuterAntialiasing) << c.name;
    }
}

// ---- Mesh structure --------------------------------------------------------------------------

struct StructureCase {
    const char* name;
    BodySettings body;
    StrokeSettings stroke;
    ShadowSettings shadow;
    // Rings that coincide and are shared count once: body and stroke together need 4, not 6,
    // because the outer ring of the body's soft edge is also the inner border of the stroke.
    int rings;
    int triangles;
};

// A sharp rectangle has 4 outline points: a filled ring is 2 triangles, a band 8.
TEST(MeshGeneratorMesh, BuildsTheRingsAndFillsEachPartNeeds) {
    const auto black = Color::Black();
    const BodySettings plainBody = BodySettings::Custom(Color::White(), LineWidth::WithoutLine());
    const ShadowSettings softShadow = ShadowSettings::Custom(5, 5, 270, black, {1, P::Outside});
    const ShadowSettings hardShadow = ShadowSettings::Custom(5, 5, 270, black, LineWidth::WithoutLine());
    // The sums list fill and bands: the defaults have one fill of 2 and three bands of 8, 26
    // triangles on 16 vertices. A band has 8 because each of the 4 sides is a quad of two
    // triangles. A soft shadow adds 2 rings and 10 triangles of its own, which takes the full
    // panel to 6 rings and 36 triangles.
    const StructureCase cases[] = {
        {"defaults", BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), ShadowSettings::DefaultValues(), 4,
         2 + 8 + 8 + 8},
        {"body without soft edge", plainBody, StrokeSettings::WithoutStroke(), ShadowSettings::WithoutShadow(), 1, 2},
        {"body with soft edge", BodySettings::DefaultValues(), StrokeSettings::WithoutStroke(),
         ShadowSettings::WithoutShadow(), 2, 10},
        {"stroke alone", BodySettings::WithoutBody(), StrokeSettings::DefaultValues(), ShadowSettings::WithoutShadow(),
         4, 24},
        {"hard stroke alone", BodySettings::WithoutBody(),
         StrokeSettings::Custom({3, P::Inside}, black, LineWidth::WithoutLine()), ShadowSettings::WithoutShadow(), 2,
         8},
        {"zero stroke alone draws nothing", BodySettings::WithoutBody(),
         StrokeSettings::Custom({0, P::Inside}, black, LineWidth::WithoutLine()), ShadowSettings::WithoutShadow(), 0,
         0},
        {"soft shadow under a soft body", BodySettings::DefaultValues(), StrokeSettings::WithoutStroke(), softShadow, 4,
         10 + 10},
        {"hard shadow under a plain body", plainBody, StrokeSettings::WithoutStroke(), hardShadow, 2, 4},
        {"panel: shadow, body, stroke", BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), softShadow, 6,
         10 + 26},
    };
    for (const auto& c : cases) {
        const auto corners = Rectangle();
        CustomVertexHelper mesh;
        MeshGenerator::FillMesh(MakeKey(c.body, c.stroke, c.shadow, corners), mesh);
        EXPECT_EQ(mesh.currentVertCount(), c.rings * 4) << c.name;
        EXPECT_EQ(mesh.currentIndexCount(), c.triangles * 3) << c.name;
        // Matching counts do not prove that triangles point at existing vertices, so each index is
        // checked against the vertex count.
        for (auto index : mesh.indices) {
            EXPECT_GE(index, 0) << c.name;
            EXPECT_LT(index, mesh.currentVertCount()) << c.name;
        }
    }
}

TEST(MeshGeneratorMesh, BodySoftEdgeFadesOneUnitOutside) {
    const auto corners = Rectangle();
    CustomVertexHelper mesh;
    MeshGenerator::FillMesh(MakeKey(BodySettings::Colored(Color(0, 0, 1, 1)), StrokeSettings::WithoutStroke(),
                                    ShadowSettings::WithoutShadow(), corners),
                            mesh);
    // An assertion that stops the test, because the loop below reads vertices 0 to 7 without
    // further checks.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    const Vec2 solid[] = {{-50, -25}, {-50, 25}, {50, 25}, {50, -25}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& inner = mesh.vertices[i];
        const auto& outer = mesh.vertices[4 + i];
        EXPECT_TRUE(Near(inner.position.XY(), solid[i])) << i;
        EXPECT_EQ(inner.color, (Color32{0, 0, 255, 255})) << i;
        // √2 out along the bisector of a right angle: 1 unit from each edge.
        EXPECT_TRUE(
            Near(outer.position.XY(), solid[i] + Vec2{solid[i].x > 0 ? 1.f : -1.f, solid[i].y > 0 ? 1.f : -1.f}))
            << i;
        // The outer ring has the same colour with zero alpha, so interpolation across the band
        // fades only the opacity and not the hue.
        EXPECT_EQ(outer.color, (Color32{0, 0, 255, 0})) << i;
        EXPECT_EQ(inner.position.z, 0.0f);
    }
}

TEST(MeshGeneratorMesh, CornerColoursTintTheBodyButNotTheShadow) {
    auto corners = Rectangle();
    corners[3].color = {1, 0, 0, 1};  // bottom left, the outline's first point
    CustomVertexHelper mesh;
    MeshGenerator::FillMesh(
        MakeKey(BodySettings::Custom(Color(1, 1, 1, 1), LineWidth::WithoutLine()), StrokeSettings::WithoutStroke(),
                ShadowSettings::Custom(5, 5, 270, Color(0, 1, 0, 1), LineWidth::WithoutLine()), corners),
        mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // The shadow ring comes first so that the body is drawn over it. This vertex belongs to the
    // red corner and still stays pure green.
    EXPECT_EQ(mesh.vertices[0].color, (Color32{0, 255, 0, 255}));  // shadow ring
    // The corner colour is multiplied into the body's white, giving red; the next corner has no
    // tint and stays white.
    EXPECT_EQ(mesh.vertices[4].color, (Color32{255, 0, 0, 255}));  // body ring
    EXPECT_EQ(mesh.vertices[5].color, (Color32{255, 255, 255, 255}));
}

TEST(MeshGeneratorMesh, ShadowIsWidenedAndMovedAlongItsAngle) {
    const auto corners = Rectangle();
    CustomVertexHelper mesh;
    MeshGenerator::FillMesh(
        MakeKey(BodySettings::WithoutBody(), StrokeSettings::WithoutStroke(),
                ShadowSettings::Custom(5, 5, 270, Color::Black(), LineWidth::WithoutLine()), corners),
        mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Widening by 5 takes the corner (-50, -25) to (-55, -30), and moving by 5 at 270 degrees,
    // straight down, gives (-55, -35). The opposite corner goes from (50, 25) through (55, 30) to
    // (55, 25).
    EXPECT_TRUE(Near(mesh.vertices[0].position.XY(), {-55, -35}));
    EXPECT_TRUE(Near(mesh.vertices[2].position.XY(), {55, 25}));
}

struct TilingCase {
    const char* name;
    bool rotated;
    // Texture coordinates at the first point of the inner ring, the first point of the outer ring
    // and the closing point of the inner ring.
    Vec2 innerStart, outerStart, innerEnd;
};

TEST(MeshGeneratorMesh, TiledStrokeMapsTheOutlineThroughItsTextureTransform) {
    // Along the outline the coordinate runs from 0 to 1, and across the stroke from 0 inside to 1
    // outside. Scaling by {2, 1} and adding {0.5, 0} makes the lap run from 0.5 to 2.5. The
    // quarter turn then maps (x, y) to (-y, x), so (0.5, 1) becomes (-1, 0.5).
    const TilingCase cases[] = {
        {"straight", false, {0.5f, 0}, {0.5f, 1}, {2.5f, 0}},
        {"quarter turn", true, {0, 0.5f}, {-1, 0.5f}, {0, 2.5f}},
    };
    for (const auto& c : cases) {
        const auto corners = Rectangle();
        const auto stroke = StrokeSettings::Custom({3, P::Inside}, Color::Black(), LineWidth::WithoutLine(),
                                                   StrokeTilingSettings::Custom({2, 1}, {0.5f, 0}, c.rotated));
        CustomVertexHelper mesh;
        MeshGenerator::FillMesh(MakeKey(BodySettings::WithoutBody(), stroke, ShadowSettings::WithoutShadow(), corners),
                                mesh);
        // Five outline points (the first repeated to close the texture), an inner and an outer ring.
        ASSERT_EQ(mesh.vertices.size(), 10u) << c.name;
        EXPECT_TRUE(Near(mesh.vertices[0].uv0, c.innerStart, 1e-5f)) << c.name;
        EXPECT_TRUE(Near(mesh.vertices[5].uv0, c.outerStart, 1e-5f)) << c.name;
        // Vertex 4 repeats the position of vertex 0 but has the coordinate of a full lap. With a
        // shared vertex the last side would run the texture backwards to its start.
        EXPECT_TRUE(Near(mesh.vertices[4].uv0, c.innerEnd, 1e-5f)) << c.name;
    }
}

TEST(MeshGeneratorMesh, UntiledStrokeKeepsPlanarTextureCoordinates) {
    const auto corners = Rectangle();
    CustomVertexHelper mesh;
    MeshGenerator::FillMesh(
        MakeKey(BodySettings::WithoutBody(), StrokeSettings::DefaultValues(), ShadowSettings::WithoutShadow(), corners),
        mesh);
    ASSERT_EQ(mesh.vertices.size(), 16u);
    // Vertices 1 and 5 are the top left corner on two neighbouring rings. Both keep the outline's
    // own coordinate, whatever their offset.
    EXPECT_EQ(mesh.vertices[1].uv0, Vec2(0, 1));
    EXPECT_EQ(mesh.vertices[5].uv0, Vec2(0, 1));
}

TEST(MeshGeneratorMesh, NonConvexCornersGiveAnEmptyMesh) {
    std::vector<Corner> corners = Rectangle();
    // The extra corner goes between the third and fourth and dents the outline inwards, so it is
    // no longer convex.
    corners.insert(corners.begin() + 3, Corner::Create({}, {0.5f, 0.5f}, 0, false));
    CustomVertexHelper mesh;
    // Puts a vertex in beforehand, so an empty result shows that the mesh was cleared and not
    // merely left untouched.
    mesh.AddVert({}, Color::White(), {});
    MeshGenerator::FillMesh(MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(),
                                    ShadowSettings::DefaultValues(), corners),
                            mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.indices.empty());
}

// Wrong order is reported by an exception, unlike the non-convex outline above, which quietly
// yields an empty mesh.
TEST(MeshGeneratorMesh, CounterClockwiseCornersRaiseTheOrderingError) {
    std::vector<Corner> corners = Rectangle();
    std::reverse(corners.begin(), corners.end());
    CustomVertexHelper mesh;
    EXPECT_THROW(MeshGenerator::FillMesh(MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(),
                                                 ShadowSettings::DefaultValues(), corners),
                                         mesh),
                 std::invalid_argument);
}

// ---- The vertex buffer -----------------------------------------------------------------------

TEST(CustomVertexHelper, ConvertsColoursToBytes) {
    // Channels are clamped to 0 to 1, scaled by 255 and rounded: 0.5 gives 127.5 and so 128, where
    // truncation would give 127. Not-a-number fails every ordered comparison, so it needs a
    // defined result of its own, which is 0.
    const struct {
        float channel;
        std::uint8_t expected;
    } cases[] = {{0, 0}, {1, 255}, {0.5f, 128}, {0.2f, 51}, {-1, 0}, {2, 255}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Color32::FromColor({c.channel, 0, 0, 1}).r, c.expected) << c.channel;
    }
}

}  // namespace
}  // namespace qmodules::polygons
