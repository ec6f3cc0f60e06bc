/*
 * Checks the settings records and the corner type by themselves, without an app or a mesh.
 * Settings come from a factory, are changed through accessors that read without an argument and
 * write with one, and are clamped by OnValidate. The corner tests cover the conversion between
 * anchor plus offset and a position, and the repair of corners stored without a colour.
 */
#include <gtest/gtest.h>

#include "PolygonFixtures.h"
#include "qmodules/polygons/BodySettings.h"
#include "qmodules/polygons/ShadowSettings.h"
#include "qmodules/polygons/StrokeSettings.h"
#include "qmodules/polygons/VerticesSettings.h"

namespace qmodules::polygons {
namespace {

using engine::Color;
using engine::Vec2;
using P = OutlinePosition;

TEST(PolygonSettings, DefaultsDrawAWhitePanelWithAThinBlackInnerStroke) {
    const auto body = BodySettings::DefaultValues();
    EXPECT_TRUE(body.hasBody());
    EXPECT_EQ(body.color(), Color::White());
    EXPECT_EQ(body.antialiasing(), LineWidth(1, P::Outside));

    const auto stroke = StrokeSettings::DefaultValues();
    EXPECT_TRUE(stroke.hasStroke());
    EXPECT_EQ(stroke.stroke(), LineWidth(3, P::Inside));
    EXPECT_EQ(stroke.color(), Color::Black());
    EXPECT_EQ(stroke.antialiasing(), LineWidth(1, P::Center));
    EXPECT_EQ(stroke.tilingSettings(), StrokeTilingSettings(false, {1, 1}, {0, 0}, false));

    const auto shadow = ShadowSettings::DefaultValues();
    EXPECT_FALSE(shadow.hasShadow());
    // Off by default, yet width and offset already hold 5, so switching the shadow on gives a
    // visible one.
    EXPECT_EQ(shadow, ShadowSettings(false, 5, 5, 0, Color::Black(), LineWidth(1, P::Outside)));

    EXPECT_EQ(VerticesSettings::DefaultValues(), VerticesSettings(10, 32));
    EXPECT_EQ(LineWidth::WithoutLine(), LineWidth(0, P::Center));
}

TEST(PolygonSettings, WithoutFactoriesOnlySwitchThePartOff) {
    auto body = BodySettings::WithoutBody();
    EXPECT_FALSE(body.hasBody());
    // Switching the body back on yields the full defaults, which shows that WithoutBody keeps
    // colour and soft edge and clears just the flag. Zeroing hidden values is left to the mesh
    // key.
    body.hasBody(true);
    EXPECT_EQ(body, BodySettings::DefaultValues());

    auto stroke = StrokeSettings::WithoutStroke();
    EXPECT_FALSE(stroke.hasStroke());
    stroke.hasStroke(true);
    EXPECT_EQ(stroke, StrokeSettings::DefaultValues());

    // The shadow needs no such round trip, since its default is already off.
    EXPECT_EQ(ShadowSettings::WithoutShadow(), ShadowSettings::DefaultValues());
    EXPECT_TRUE(ShadowSettings::Custom(2, 3, 90, Color::Black()).hasShadow());
}

TEST(PolygonSettings, ValidationClampsNegativeWidths) {
    auto body = BodySettings::Custom(Color::White(), {-2, P::Inside});
    body.OnValidate();
    // The width is raised to 0 while the line's position stays as given.
    EXPECT_EQ(body.antialiasing(), LineWidth(0, P::Inside));

    auto stroke = StrokeSettings::Custom({-3, P::Outside}, Color::Black(), {-1, P::Inside});
    stroke.OnValidate();
    EXPECT_EQ(stroke.stroke(), LineWidth(0, P::Outside));
    EXPECT_EQ(stroke.antialiasing(), LineWidth(0, P::Inside));

    auto shadow = ShadowSettings::Custom(-5, -4, 400, Color::Black(), {-2, P::Outside});
    shadow.OnValidate();
    EXPECT_FLOAT_EQ(shadow.width(), 0);
    EXPECT_FLOAT_EQ(shadow.antialiasingWidth(), 0);
    EXPECT_FLOAT_EQ(shadow.offset(), -4);  // a shadow may fall either way
    // Angles are not wrapped into one turn: 400 stays 400.
    EXPECT_FLOAT_EQ(shadow.angle(), 400);

    // Positive widths, fractions included, must pass through unchanged.
    auto kept = StrokeSettings::Custom({2.5f, P::Center}, Color::Black(), {0.5f, P::Center});
    kept.OnValidate();
    EXPECT_FLOAT_EQ(kept.width(), 2.5f);
    EXPECT_FLOAT_EQ(kept.antialiasingWidth(), 0.5f);
}

TEST(PolygonSettings, ValidationKeepsVertexSettingsUsable) {
    // Units are raised to at least 0 and the maximum to at least 1, each on its own: {-1, 32}
    // becomes {0, 32} and {5, -7} becomes {5, 1}. Zero units may stay because the segment count
    // has its own answer for them.
    const struct {
        float units;
        int maxVertices;
        float expectedUnits;
        int expectedMax;
    } cases[] = {{10, 32, 10, 32}, {-1, 32, 0, 32}, {0, 2, 0, 2}, {5, 1, 5, 1}, {5, 0, 5, 1}, {5, -7, 5, 1}};
    for (const auto& c : cases) {
        auto v = VerticesSettings::Custom(c.units, c.maxVertices);
        v.OnValidate();
        EXPECT_FLOAT_EQ(v.unitsPerVertexInRounds(), c.expectedUnits) << c.units << ", " << c.maxVertices;
        EXPECT_EQ(v.maxVerticesInRound(), c.expectedMax) << c.units << ", " << c.maxVertices;
    }
}

TEST(PolygonSettings, StrokePropertiesReachTheNestedRecords) {
    auto stroke = StrokeSettings::DefaultValues();
    stroke.width(6);
    stroke.position(P::Outside);
    stroke.antialiasingWidth(2);
    // Needed for the comparison below, because StrokeTilingSettings::Custom yields settings with
    // tiling on while the stroke's default is off.
    stroke.tiling(true);
    stroke.tilingScale({3, 1});
    stroke.tilingOffset({0.25f, 0});
    stroke.tilingRotate(true);
    EXPECT_EQ(stroke.stroke(), LineWidth(6, P::Outside));
    EXPECT_FLOAT_EQ(stroke.antialiasing().width(), 2);
    EXPECT_EQ(stroke.tilingSettings(), StrokeTilingSettings::Custom({3, 1}, {0.25f, 0}, true));
}

TEST(PolygonCorner, PlacedRelativeToTheRectangle) {
    auto corner = ShapeGenerator::Corner::Create({3, -2}, {1, 0}, 0, false);
    // The rectangle is centred on the origin, so anchor (1, 0) is the bottom right at (50, -25).
    // Adding the offset (3, -2) gives (53, -27).
    EXPECT_EQ(corner.GetPosition({100, 50}), Vec2(53, -27));
    // Setting a position keeps the anchor and stores the remainder as offset: (40, -20) - (50,
    // -25) = (-10, 5). The corner therefore still follows the same point when the rectangle is
    // resized.
    corner.SetPosition({100, 50}, {40, -20});
    EXPECT_EQ(corner.anchor, Vec2(1, 0));
    EXPECT_EQ(corner.offset, Vec2(-10, 5));
    EXPECT_EQ(corner.GetPosition({100, 50}), Vec2(40, -20));
}

TEST(PolygonCorner, StoredWithoutColourDrawsWhite) {
    ShapeGenerator::Corner old;
    old.color = Color::Clear();  // what a reader leaves in a field the data never had
    old.OnAfterDeserialize();
    // Without the stored-colour flag the clear colour counts as absent and becomes white.
    // Otherwise corners from older data would be invisible.
    EXPECT_EQ(old.color, Color::White());
    EXPECT_TRUE(old.m_hasColorSerializedData);

    auto coloured = ShapeGenerator::Corner::Create({}, {}, 0, false, Color(1, 0, 0, 1));
    // Create marks the colour as present, so the same call leaves red alone.
    coloured.OnAfterDeserialize();
    EXPECT_EQ(coloured.color, Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace qmodules::polygons
