#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "UiTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// A custom graphic: a triangle from the rectangle's lower-left corner, through its upper-left
// corner, to the pivot, built only when asked.
class Wedge : public Graphic {
public:
    bool brokenIndices = false;

protected:
    void OnPopulateMesh(Mesh& mesh, const Rect& rect) override {
        const int a = mesh.AddVertex(rect.Min(), Color::FromRgb(0xFF0000), {0, 1});
        const int b = mesh.AddVertex({rect.x, rect.y + rect.height}, Color::White(), {0, 0});
        const int c = mesh.AddVertex({0, 0}, Color::White(), {1, 0});
        mesh.AddTriangle(a, b, brokenIndices ? c + 5 : c);
    }
};

class GraphicTest : public engine::test::HeadlessAppTest {
protected:
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& rect = test::Place(canvas.Object(), "Wedge", {0, 0}, {200, 100});
    Wedge& wedge = rect.Object().AddComponent<Wedge>();

    // Frames whose draw list is read, as a window draws it; headless frames alone build no mesh.
    void DrawFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            app.RunFrames(1);
            (void)UiSystem::GetDrawList();
        }
    }
};

TEST_F(GraphicTest, TheMeshIsRebuiltOnlyWhenMarkedDirtyOrTheRectangleChanges) {
    DrawFrames(3);
    EXPECT_EQ(wedge.MeshBuildCount(), 1u);

    wedge.SetVerticesDirty();
    DrawFrames(2);
    EXPECT_EQ(wedge.MeshBuildCount(), 2u);

    rect.SetSizeDelta({300, 100});
    DrawFrames(1);
    EXPECT_EQ(wedge.MeshBuildCount(), 3u);

    // Another pivot moves the rectangle around the pivot: the mesh follows, in pivot space.
    rect.SetPivot({0, 0});
    DrawFrames(1);
    EXPECT_EQ(wedge.MeshBuildCount(), 4u);
    EXPECT_EQ(wedge.GetMesh().vertices[0].position, (Vec2{0, 0}));

    // Moving or recolouring needs no new mesh.
    rect.SetAnchoredPosition({50, 50});
    wedge.SetColor(Color::FromRgb(0x00FF00));
    DrawFrames(1);
    EXPECT_EQ(wedge.MeshBuildCount(), 4u);
}

TEST_F(GraphicTest, MeshVerticesReachTheDrawListInScreenPixelsTimesTheColour) {
    Platform::SetScreenSize({540, 960});
    wedge.SetColor(Color(1, 1, 1, 0.5f));
    app.RunFrames(1);
    const DrawList& list = UiSystem::GetDrawList();
    const DrawItem* item = list.Find(wedge);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawKind::Mesh);
    EXPECT_EQ(item->sprite, nullptr);
    const auto vertices = list.Vertices(*item);
    ASSERT_EQ(vertices.size(), 3u);
    // Canvas (440, 910) at half scale, y flipped on a 960-pixel screen.
    EXPECT_EQ(vertices[0].position, (Vec2{220, 505}));
    EXPECT_EQ(vertices[1].position, (Vec2{220, 455}));
    EXPECT_EQ(vertices[2].position, (Vec2{270, 480}));
    EXPECT_EQ(vertices[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(vertices[0].uv, (Vec2{0, 1}));
    EXPECT_EQ(std::vector<int>(list.Indices(*item).begin(), list.Indices(*item).end()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(item->rect, (RectF{220, 455, 50, 50}));
}

TEST_F(GraphicTest, AMeshWithAnIndexOutsideItIsNotDrawn) {
    wedge.brokenIndices = true;
    app.RunFrames(1);
    EXPECT_EQ(UiSystem::GetDrawList().Find(wedge), nullptr);
}

TEST_F(GraphicTest, APlainGraphicDrawsAQuadOverItsRectangle) {
    auto& plain = test::Place(canvas.Object(), "Plain", {0, 0}, {100, 100}).Object().AddComponent<Wedge>();
    plain.SetEnabled(false);
    struct Quad : Graphic {};
    auto& quad = test::Place(canvas.Object(), "Quad", {0, 0}, {100, 100}).Object().AddComponent<Quad>();
    app.RunFrames(1);
    EXPECT_EQ(UiSystem::GetDrawList().Find(plain), nullptr);
    const DrawItem* item = UiSystem::GetDrawList().Find(quad);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->vertexCount, 4u);
    EXPECT_EQ(item->indexCount, 6u);
    EXPECT_EQ(item->rect, (RectF{490, 910, 100, 100}));
}

}  // namespace
}  // namespace engine::ui
