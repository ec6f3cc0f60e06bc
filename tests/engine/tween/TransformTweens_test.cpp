/*
 * Runs the transform tweens on real scene objects inside a headless app, so the app's own frames
 * drive the tween manager. The tests start tweens with the DO functions, run frames, and read the
 * transform back in world or local space. They also check that tweens end with their object and
 * can be killed by transform. The manager is one shared instance, which is why the counts of
 * active tweens cover all tweens a test has started.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using namespace engine::tween;

class TransformTweensTest : public test::HeadlessAppTest {
protected:
    void SetUp() override { TweenManager::Instance().SetCapacity(16); }
    // 0.25 s at the fixture's 60 frames per second.
    static constexpr int QUARTER_SECOND = 15;
};

TEST_F(TransformTweensTest, MovesReachTheirEndInWorldAndLocalSpace) {
    SceneObject& parent = SceneObject::Create("Board");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    Transform& world = parent.CreateChild("Item").GetTransform();
    Transform& local = parent.CreateChild("Visuals").GetTransform();

    DOMove(world, {12, 4, 0}, 0.25f);
    DOLocalMove(local, {0.5f, -0.5f, 0}, 0.25f).SetEase(Ease::InOutSine);
    app.RunFrames(QUARTER_SECOND);
    EXPECT_NEAR(world.Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(world.Position().y, 4.0f, 1e-4f);
    // The parent stands at x = 10 and is scaled by 2, so world x 12 is local (12 - 10) / 2 = 1 and
    // world y 4 is local 2.
    EXPECT_EQ(world.LocalPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(local.LocalPosition(), Vec3(0.5f, -0.5f, 0));
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TransformTweensTest, BounceYoyoAndPunchComeBackToTheOriginalScale) {
    Transform& generator = SceneObject::Create("Generator").GetTransform();
    generator.SetLocalScale({0.8f, 0.8f, 1});
    const Vec3 original = generator.LocalScale();
    // The duration is that of one cycle. The way up takes 15 frames and ends at 0.8 · 1.2 = 0.96,
    // and the way back takes another 15.
    DOScale(generator, Vec3::Scale(original, {1.2f, 1.2f, 1}), 0.25f)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::OutQuad);
    app.RunFrames(QUARTER_SECOND);
    EXPECT_NEAR(generator.LocalScale().x, 0.96f, 1e-5f);  // the top of the bounce
    app.RunFrames(QUARTER_SECOND);
    EXPECT_EQ(generator.LocalScale(), original);

    DOPunchScale(generator, {-0.1f, -0.1f, 0}, 0.25f, 2, 1.0f);
    app.RunFrames(3);
    EXPECT_LT(generator.LocalScale().x, original.x);
    // With the 3 frames before, this makes 18, past the 15 the punch needs, so the scale must be
    // exactly the original again.
    app.RunFrames(QUARTER_SECOND);
    EXPECT_EQ(generator.LocalScale(), original);
}

// Both tweens last 1 s, or 60 frames, and only 5 are run. An active count of 0 can therefore not
// come from tweens that simply finished.
TEST_F(TransformTweensTest, DestroyedObjectEndsItsTweensWithoutBeingTouched) {
    SceneObject& doomed = SceneObject::Create("Doomed");
    bool completed = false;
    DOMove(doomed.GetTransform(), {5, 5, 0}, 1.0f).OnComplete([&] { completed = true; });
    DOPunchPosition(doomed.GetTransform(), {0, 1, 0}, 1.0f);
    app.RunFrames(2);
    Destroy(doomed);
    // Destruction happens at the end of the frame; the tweens see the expired token in the next.
    // Touching the freed transform would be caught by the sanitized build.
    app.RunFrames(3);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
    EXPECT_FALSE(completed);
}

TEST_F(TransformTweensTest, KillByTransformWithOrWithoutCompleting) {
    Transform& a = SceneObject::Create("A").GetTransform();
    Transform& b = SceneObject::Create("B").GetTransform();
    DOMove(a, {1, 0, 0}, 1.0f);
    DOScale(a, 3.0f, 1.0f);
    DOMove(b, {1, 0, 0}, 1.0f);
    app.RunFrames(2);
    // The move and the scale of the first transform are ended and counted, and both jump to their
    // end values. The tween on the other transform has to stay alive, which the later count of 1
    // confirms.
    EXPECT_EQ(DOKill(a, true), 2);
    EXPECT_EQ(a.Position(), Vec3(1, 0, 0));
    EXPECT_EQ(a.LocalScale(), Vec3(3, 3, 3));
    const Vec3 stopped = b.Position();
    EXPECT_EQ(DOKill(b), 1);
    app.RunFrames(2);
    EXPECT_EQ(b.Position(), stopped);
}

}  // namespace
}  // namespace engine
