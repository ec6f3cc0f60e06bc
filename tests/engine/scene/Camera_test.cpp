/*
 * Checks the orthographic camera's mapping between screen pixels and world units, and the choice
 * of the main camera. The screen has its origin at the top left with y pointing down, while y
 * points up in the world. The size is half the view's height in units, and the width follows from
 * the shape of the screen.
 */
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

class CameraTest : public test::HeadlessAppTest {
protected:
    // Leaves the main flag alone: a camera is a main camera from the start, which the last test
    // relies on.
    Camera& MakeCamera(Vec3 position, float size, Vec2Int screen) {
        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().SetPosition(position);
        auto& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(size);
        camera.SetScreenSize(screen);
        return camera;
    }
};

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheViewInTheWorld) {
    // 1080 x 1920 portrait, 5 units above and below: 2.8125 units to each side.
    Camera& camera = MakeCamera({2, 1, -10}, 5, {1080, 1920});
    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    // The half width is 5 * 1080 / 1920 = 2.8125, so around x = 2 the edges are -0.8125 and
    // 4.8125. The screen's z is the distance in front of the camera: 10 from z = -10 gives 0.
    const Case cases[] = {
        {{540, 960, 10}, {2, 1, 0}},            // centre, 10 in front of the camera
        {{0, 0, 0}, {-0.8125f, 6, -10}},        // top left (y down on screen, up in the world)
        {{1080, 1920, 0}, {4.8125f, -4, -10}},  // bottom right
        {{1080, 0, 0}, {4.8125f, 6, -10}},      // top right
    };
    for (const Case& c : cases) {
        const Vec3 world = camera.ScreenToWorld(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        EXPECT_NEAR(world.z, c.world.z, 1e-4f);
        // The way back has to undo the first mapping. Its tolerance is wider because these are
        // pixels, 192 to a unit.
        const Vec3 back = camera.WorldToScreen(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, FollowsThePlatformScreenUnlessGivenOne) {
    Platform::SetScreenSize({200, 100});
    SceneObject& object = SceneObject::Create("Camera");
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(1);
    EXPECT_EQ(camera.ViewSize(), (Vec2{4, 2}));
    // The view is 4 by 2 units on 200 by 100 pixels, so 50 pixels make a unit. The point lies 50
    // right of the centre and 25 above it: (1, 0.5).
    const Vec3 world = camera.ScreenToWorld({150, 25, 0});
    EXPECT_FLOAT_EQ(world.x, 1.0f);
    EXPECT_FLOAT_EQ(world.y, 0.5f);

    // A screen without area answers the camera's position instead of dividing by zero.
    camera.SetScreenSize(Vec2Int{0, 0});
    EXPECT_EQ(camera.ScreenToWorld({10, 10, 0}), (Vec3{0, 0, 0}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({}, 5, {100, 100});
    Camera& second = MakeCamera({}, 5, {100, 100});
    EXPECT_EQ(Camera::Main(), &first);
    first.SetMain(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
