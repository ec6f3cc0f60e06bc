/*
 * Runs polygon components in a headless app and checks their meshes, their keys and their entries
 * in the shared mesh cache. A test places polygons on the fixture's canvas, draws frames so that
 * keys and meshes get built, then changes a setting and looks at the key, the owner count or the
 * draw list again. GetMesh can also be called directly, without a frame. Local positions are
 * measured from the pivot, which is why expected bounds depend on it.
 */
#include "qmodules/polygons/ProceduralPolygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "PolygonFixtures.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "qmodules/polygons/MeshCache.h"

namespace qmodules::polygons {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Canvas;
using engine::ui::Mesh;
using engine::ui::RectTransform;

struct Bounds {
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The bounds start inverted so that the first point replaces both ends. lowest() is needed
    // here because min() of a float is the smallest positive value, which would hide negative
    // maxima.
    Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
};

// The position getter lets one function serve both engine::Vertex and UIVertex. An empty list
// returns the inverted start values.
template <typename Vertices, typename PositionOf>
Bounds BoundsOf(const Vertices& vertices, PositionOf positionOf) {
    Bounds b;
    for (const auto& v : vertices) {
        const Vec2 p = positionOf(v);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

class ProceduralPolygonTest : public engine::test::HeadlessAppTest {
protected:
    Canvas& canvas = Canvas::Create("Canvas");

    // Creates a canvas child with the given size and pivot and adds a polygon to it. With the
    // default pivot the local origin is the centre, so a 200 x 100 panel spans -100 to 100 across.
    ProceduralPolygon& Place(std::string name, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        auto& rect = RectTransform::Create(std::move(name), canvas.Object());
        rect.SetSizeDelta(size);
        rect.SetPivot(pivot);
        return rect.Object().AddComponent<ProceduralPolygon>();
    }

    // Frames as a window shows them: each one's draw list is read, which builds the meshes (a
    // headless frame builds none until something reads the list).
    void DrawnFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // The list is read after each frame, not once after the loop, so that no frame goes by
            // without its meshes being built.
            app.RunFrames(1);
            (void)engine::ui::UiSystem::GetDrawList();
        }
    }
};

TEST_F(ProceduralPolygonTest, ANewPolygonIsAWhiteRectangleWithAThinBlackInnerStroke) {
    ProceduralPolygon& polygon = Place("Panel", {200, 100});
    EXPECT_EQ(polygon.GetBodySettings(), BodySettings::DefaultValues());
    EXPECT_EQ(polygon.GetStrokeSettings(), StrokeSettings::DefaultValues());
    EXPECT_FALSE(polygon.GetShadowSettings().hasShadow());
    ASSERT_EQ(polygon.corners().size(), 4u);
    EXPECT_EQ(ShapeGenerator::CheckPolygonIsConvex(std::span(polygon.corners()), Vec2{200, 100}),
              ShapeGenerator::ConvexStatus::Convex);

    const Mesh& mesh = polygon.GetMesh();
    ASSERT_FALSE(mesh.Empty());
    // The stroke lies inside the rectangle; only its half-unit soft edge reaches beyond it.
    const Bounds b = BoundsOf(mesh.vertices, [](const engine::Vertex& v) { return v.position; });
    // Half the width is 100, and the 1 unit soft edge centred on the outline puts another 0.5
    // outside. The top follows the same way: 50 + 0.5.
    EXPECT_NEAR(b.min.x, -100.5f, 1e-3f);
    EXPECT_NEAR(b.max.y, 50.5f, 1e-3f);
    const auto count = [&](Color c) {
        return std::count_if(mesh.vertices.begin(), mesh.vertices.end(),
                             [&](const engine::Vertex& v) { return v.color == c; });
    };
    EXPECT_GT(count(Color::White()), 0);
    EXPECT_GT(count(Color::Black()), 0);

    DrawnFrames(1);
    EXPECT_NE(engine::ui::UiSystem::GetDrawList().Find(polygon), nullptr);
}

TEST_F(ProceduralPolygonTest, EqualPolygonsShareOneMeshUntilTheLastIsDisabled) {
    ProceduralPolygon& a = Place("A", {160, 90});
    ProceduralPolygon& b = Place("B", {160, 90});
    DrawnFrames(1);
    // The asserts stop the test here if a key is empty, because the lines below dereference both.
    ASSERT_TRUE(a.key() && b.key());
    EXPECT_EQ(*a.key(), *b.key());
    EXPECT_EQ(MeshCache::Shared().OwnerCount(*a.key()), 2u);

    // Copied, because disabling the polygon empties its own key while the cache still has to be
    // asked about this one.
    const MeshGenerator::Key key = *a.key();
    a.SetEnabled(false);
    EXPECT_FALSE(a.key());
    EXPECT_EQ(MeshCache::Shared().OwnerCount(key), 1u);
    DrawnFrames(1);
    // The remaining owner must still be able to draw after the other has let go of the shared
    // mesh.
    EXPECT_FALSE(b.GetMesh().Empty());

    // Deactivating the object releases the mesh just as disabling the component does. This was the
    // last owner, so the entry leaves the cache.
    b.Object().SetActive(false);
    EXPECT_FALSE(MeshCache::Shared().Contains(key));
}

TEST_F(ProceduralPolygonTest, AnotherSizeOrSettingMovesThePolygonToAnotherMesh) {
    ProceduralPolygon& polygon = Place("Panel", {160, 90});
    DrawnFrames(1);
    const MeshGenerator::Key first = *polygon.key();

    polygon.GetRectTransform()->SetSizeDelta({200, 90});
    DrawnFrames(1);
    EXPECT_FALSE(*polygon.key() == first);
    // Moving to the new key has to give up the old one, or meshes of past sizes would pile up in
    // the cache.
    EXPECT_EQ(MeshCache::Shared().OwnerCount(first), 0u);

    // Read after the resize has been drawn, so the difference below counts the colour change
    // alone: exactly one build.
    const std::size_t builds = polygon.MeshBuildCount();
    polygon.SetBodySettings(BodySettings::Colored(Color::FromRgb(0xF4845F)));
    DrawnFrames(1);
    EXPECT_EQ(polygon.MeshBuildCount(), builds + 1);
    EXPECT_EQ(polygon.key()->body().color(), Color::FromRgb(0xF4845F));
}

TEST_F(ProceduralPolygonTest, APivotAtTheCornerStillCoversTheRectangleAndLeavesTheSharedMeshAlone) {
    ProceduralPolygon& centred = Place("Centred", {120, 80});
    ProceduralPolygon& cornered = Place("Cornered", {120, 80}, {0, 0});
    DrawnFrames(1);
    // The pivot is not part of the key, so both polygons use one cached mesh and the shift has to
    // happen outside it.
    ASSERT_EQ(*centred.key(), *cornered.key());

    const Bounds drawn = BoundsOf(cornered.GetMesh().vertices, [](const engine::Vertex& v) { return v.position; });
    // With the pivot at the bottom left the rectangle runs from 0 to 120 and 0 to 80, and the soft
    // edge adds 0.5 on each side.
    EXPECT_NEAR(drawn.min.x, -0.5f, 1e-3f);
    EXPECT_NEAR(drawn.min.y, -0.5f, 1e-3f);
    EXPECT_NEAR(drawn.max.x, 120.5f, 1e-3f);
    EXPECT_NEAR(drawn.max.y, 80.5f, 1e-3f);

    // The shared mesh is still centred, and the centred polygon still draws it unshifted.
    const auto shared = MeshGenerator::AddMesh(&drawn, std::nullopt, *centred.key());
    const Bounds cached = BoundsOf(shared->vertices, [](const UIVertex& v) {
        return Vec2{v.position.x, v.position.y};
    });
    // Centred bounds: 120 / 2 + 0.5 = 60.5 across and 80 / 2 + 0.5 = 40.5 up.
    EXPECT_NEAR(cached.min.x, -60.5f, 1e-3f);
    EXPECT_NEAR(cached.max.y, 40.5f, 1e-3f);
    // Pairs with AddMesh above. Without it the shared cache would keep an owner whose address is
    // gone after this test.
    MeshGenerator::RemoveMesh(&drawn, *centred.key());
    // Marked dirty before the mesh is read again, to show that the shift for the other pivot did
    // not reach what this polygon draws.
    centred.SetVerticesDirty();
    const Bounds again = BoundsOf(centred.GetMesh().vertices, [](const engine::Vertex& v) { return v.position; });
    EXPECT_NEAR(again.min.x, -60.5f, 1e-3f);
}

TEST_F(ProceduralPolygonTest, SettersClampWhatTheyAreGiven) {
    ProceduralPolygon& polygon = Place("Panel", {100, 100});
    polygon.SetStrokeSettings(
        StrokeSettings::Custom({-4, OutlinePosition::Inside}, Color::Black(), {-1, OutlinePosition::Center}));
    EXPECT_EQ(polygon.GetStrokeSettings().width(), 0.0f);
    EXPECT_EQ(polygon.GetStrokeSettings().antialiasingWidth(), 0.0f);
    polygon.SetShadowSettings(ShadowSettings::Custom(-5, 5, 270, Color::Black(), {-2, OutlinePosition::Outside}));
    EXPECT_EQ(polygon.GetShadowSettings().width(), 0.0f);
    EXPECT_EQ(polygon.GetShadowSettings().antialiasingWidth(), 0.0f);
    polygon.SetBodySettings(BodySettings::Custom(Color::White(), {-3, OutlinePosition::Outside}));
    EXPECT_EQ(polygon.GetBodySettings().antialiasingWidth(), 0.0f);
    // The two limits differ: units per vertex may go down to 0, the maximum vertex count down to
    // 1.
    polygon.SetVerticesSettings(VerticesSettings::Custom(-10, 0));
    EXPECT_EQ(polygon.GetVerticesSettings(), VerticesSettings(0, 1));
}

TEST_F(ProceduralPolygonTest, CounterClockwiseCornersDrawNothingAndKeepThePreviousKey) {
    ProceduralPolygon& polygon = Place("Panel", {100, 50});
    DrawnFrames(1);
    const MeshGenerator::Key before = *polygon.key();

    auto reversed = ProceduralPolygon::defaultCorners();
    // Reversing the default clockwise list gives the order that CalculateShape answers with an
    // exception. Here the outcome is an empty mesh instead.
    std::reverse(reversed.begin(), reversed.end());
    polygon.SetCorners(reversed);
    EXPECT_TRUE(polygon.GetMesh().Empty());
    // The failed build leaves the old key in place, so the polygon does not lose track of the
    // entry it holds.
    EXPECT_EQ(*polygon.key(), before);
    DrawnFrames(1);
    // A polygon with an empty mesh gets no entry in the draw list.
    EXPECT_EQ(engine::ui::UiSystem::GetDrawList().Find(polygon), nullptr);

    // The failure is not lasting: valid corners bring the mesh back without a frame in between.
    polygon.SetCorners(ProceduralPolygon::defaultCorners());
    EXPECT_FALSE(polygon.GetMesh().Empty());
}

TEST_F(ProceduralPolygonTest, ADisabledPolygonHasNoMeshAndUsesNoCacheEntry) {
    ProceduralPolygon& polygon = Place("Panel", {100, 50});
    // Disabled before a frame has been drawn, so GetMesh must not build or register a mesh on
    // demand.
    polygon.SetEnabled(false);
    EXPECT_TRUE(polygon.GetMesh().Empty());
    EXPECT_FALSE(polygon.key());
}

TEST_F(ProceduralPolygonTest, BodyTextureCoordinatesRunOverTheRectangleFromItsTopLeft) {
    ProceduralPolygon& polygon = Place("Picture", {100, 50});
    // Stroke and soft edge are removed so that body vertices lie exactly on the rectangle's
    // corners, where the position checks can find them.
    polygon.SetStrokeSettings(StrokeSettings::WithoutStroke());
    polygon.SetBodySettings(BodySettings::Custom(Color::White(), LineWidth::WithoutLine()));
    polygon.SetSourceImage(engine::Sprite::Emoji("🧺"));
    const Mesh& mesh = polygon.GetMesh();
    // Guards against a loop that matches no vertex and so checks nothing.
    bool sawTopLeft = false;
    for (const auto& v : mesh.vertices) {
        if (fixtures::Near(v.position, {-50, 25})) {
            sawTopLeft = true;
            // Texture v runs downwards here: the top left maps to (0, 0) and the bottom right to
            // (1, 1). The raw outline has v pointing up, with (0, 1) at the top left.
            EXPECT_TRUE(fixtures::Near(v.uv, {0, 0})) << v.uv.x << ", " << v.uv.y;
        }
        if (fixtures::Near(v.position, {50, -25})) {
            EXPECT_TRUE(fixtures::Near(v.uv, {1, 1}));
        }
    }
    EXPECT_TRUE(sawTopLeft);
}

}  // namespace
}  // namespace qmodules::polygons
