#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "RenderTestSupport.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SpriteRenderer.h"

namespace engine {
namespace {

class SceneDrawerTest : public test::HeadlessAppTest {
protected:
    std::unique_ptr<SdlRenderer> renderer = render_test::MakeOffscreen();
    Camera* camera = nullptr;

    void SetUp() override {
        ASSERT_NE(renderer, nullptr);
        auto& object = SceneObject::Create("Main Camera");
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        camera->SetScreenSize(Vec2Int{1080, 1920});
    }

    void AddSprite(Vec3 position, float angle = 0.0f) {
        auto& object = SceneObject::Create("Sprite");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetAngle(angle);
        object.AddComponent<SpriteRenderer>().SetSprite(Sprite::Emoji("\xF0\x9F\x8D\x9E"));
    }
    void AddShape(Vec3 position, ShapeStyle style = {}) {
        auto& object = SceneObject::Create("Shape");
        object.GetTransform().SetPosition(position);
        object.AddComponent<ShapeRenderer>(style);
    }
};

// The camera shows 5 world units above and below its centre; the screen is 1080 x 1920.
TEST_F(SceneDrawerTest, QueuesWhatReachesTheScreenAndLeavesOutWhatLiesWhollyOffIt) {
    AddSprite({0.0f, 0.0f, 0.0f});
    AddSprite({0.0f, 40.0f, 0.0f});      // far above
    AddSprite({-3.2f, 0.0f, 0.0f});      // half over the left edge
    AddSprite({3.45f, 0.0f, 0.0f}, 45);  // only its turned corner reaches in
    AddShape({0.0f, -40.0f, 0.0f});      // far below
    ShapeStyle shadowed;
    shadowed.shadowOffset = {0.0f, 2.0f};
    shadowed.shadowColor = Color::Black();
    AddShape({0.0f, -6.2f, 0.0f}, shadowed);  // the shape is below the screen, its shadow is not

    TextureLibrary textures(renderer->NativeRenderer());
    SceneDrawer drawer(renderer->Emoji(), textures);
    RenderQueue queue;
    drawer.Draw(queue, *camera);
    EXPECT_EQ(drawer.DrawnCount(), 4);
    EXPECT_EQ(queue.ItemCount(), 4u);
}

}  // namespace
}  // namespace engine
