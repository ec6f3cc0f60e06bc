/*
 * Checks particle emission, motion and lifetime, mostly by calling Simulate with chosen time steps
 * so that no frames are needed. Systems are built from settings on an object placed at (2, 3), and
 * with the default settings they play as soon as the component is added. Equal minimum and maximum
 * values take chance out of the numbers under test. One test runs real frames instead, to tie the
 * particles to scaled game time.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"

namespace engine {
namespace {

constexpr float FRAME = test::HeadlessApp::DEFAULT_FIXED_DT;

ParticleSystemSettings Burst(int count) {
    ParticleSystemSettings settings;
    settings.duration = 0.1f;
    settings.bursts = {{0.0f, count}};
    settings.lifetimeMin = settings.lifetimeMax = 0.5f;
    settings.speedMin = settings.speedMax = 0.0f;
    return settings;
}

class ParticleSystemTest : public test::HeadlessAppTest {
protected:
    ParticleSystem& Make(ParticleSystemSettings settings) {
        SceneObject& object = SceneObject::Create("Effect");
        // The position must be set before the component is added, because adding it plays the
        // burst at once and the particles take the object's place at that moment.
        object.GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
        return object.AddComponent<ParticleSystem>(std::move(settings));
    }
};

TEST_F(ParticleSystemTest, ABurstShowsAtOnceLivesItsLifetimeAndReportsItsStopOnce) {
    ParticleSystemSettings settings = Burst(12);
    settings.stopAction = ParticleStopAction::Callback;
    ParticleSystem& system = Make(settings);
    int stops = 0;
    system.Stopped().Connect([&stops] { ++stops; });
    ASSERT_EQ(system.ParticleCount(), 12u) << "played on enable, burst at its start";
    EXPECT_EQ(system.Particles()[0].position, Vec2(2.0f, 3.0f));

    // 0.45 s is past the 0.1 s of emission but short of the 0.5 s lifetime. The next step brings
    // the total to 0.55 s, when the particles die and the stop is reported.
    system.Simulate(0.45f);
    EXPECT_EQ(system.ParticleCount(), 12u);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_EQ(stops, 0);
    system.Simulate(0.1f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(stops, 1);
    system.Simulate(1.0f);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, WithoutTheCallbackStopActionNothingIsReported) {
    ParticleSystem& system = Make(Burst(3));
    int stops = 0;
    system.Stopped().Connect([&stops] { ++stops; });
    system.Simulate(1.0f);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(stops, 0);
}

TEST_F(ParticleSystemTest, GravityAndDragShapeTheFlight) {
    ParticleSystemSettings settings = Burst(1);
    settings.gravity = {0.0f, -10.0f};
    ParticleSystem& system = Make(settings);
    system.Simulate(0.25f);
    ASSERT_EQ(system.ParticleCount(), 1u);
    // The particle starts at rest, so its velocity is -10 * 0.25 = -2.5.
    EXPECT_FLOAT_EQ(system.Particles()[0].velocity.y, -2.5f);
    EXPECT_LT(system.Particles()[0].position.y, 3.0f);

    settings.gravity = {};
    settings.speedMin = settings.speedMax = 4.0f;
    settings.drag = 2.0f;
    ParticleSystem& slowed = Make(settings);
    slowed.Simulate(0.25f);
    // Drag takes a linear share of the speed over the step: 4 * (1 - 2 * 0.25) = 2. Exponential
    // decay would leave about 2.43 and fail here.
    EXPECT_FLOAT_EQ(slowed.Particles()[0].velocity.Length(), 2.0f);
}

TEST_F(ParticleSystemTest, EmissionKeepsWithinTheMaximumAndARateSpreadsOverTheDuration) {
    ParticleSystemSettings capped = Burst(50);
    capped.maxParticles = 8;
    EXPECT_EQ(Make(capped).ParticleCount(), 8u);

    ParticleSystemSettings steady;
    steady.duration = 1.0f;
    steady.rateOverTime = 30.0f;
    steady.lifetimeMin = steady.lifetimeMax = 5.0f;
    ParticleSystem& system = Make(steady);
    // 61 steps come to about 1.017 s, just past the duration. At 30 per second that makes about 30
    // particles, and the 5 s lifetime keeps them all for the count.
    for (int i = 0; i < 61; ++i) system.Simulate(1.0f / 60.0f);
    EXPECT_NEAR(static_cast<double>(system.ParticleCount()), 30.0, 1.0);
    EXPECT_FALSE(system.IsEmitting());
}

TEST_F(ParticleSystemTest, ALoopingSystemBurstsEveryCycleUntilStopped) {
    ParticleSystemSettings settings = Burst(2);
    settings.loop = true;
    settings.duration = 0.5f;
    settings.lifetimeMin = settings.lifetimeMax = 10.0f;
    ParticleSystem& system = Make(settings);
    system.Simulate(0.6f);
    system.Simulate(0.5f);
    // The total of 1.1 s covers cycle starts at 0, 0.5 and 1.0 s, so three bursts of 2 make 6. The
    // 10 s lifetime means that none has died.
    EXPECT_EQ(system.ParticleCount(), 6u);
    system.Stop();
    system.Simulate(1.0f);
    EXPECT_EQ(system.ParticleCount(), 6u) << "stopping ends the emission, not the particles";
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ItFollowsGameTimeAndDrawsNothingFromTheGamesRandomSequence) {
    ParticleSystemSettings settings = Burst(4);
    settings.speedMin = 1.0f;
    settings.speedMax = 2.0f;
    settings.spread = 360.0f;
    Random::InitState(5);
    ParticleSystem& system = Make(settings);
    // The burst has already been emitted with a range of speeds and directions, so a system that
    // drew from the shared generator would show in this count.
    EXPECT_EQ(Random::DrawCount(), 0u);

    Time::SetTimeScale(0.0f);
    const Vec2 before = system.Particles()[0].position;
    app.RunFrames(10);
    EXPECT_EQ(system.Particles()[0].position, before) << "stands still while game time does";
    Time::SetTimeScale(1.0f);
    app.RunFrames(10);
    EXPECT_NE(system.Particles()[0].position, before);
    // The ten frames at time scale zero add nothing to the age, so just the later ten count.
    EXPECT_NEAR(system.Particles()[0].age, 10 * FRAME, 1e-4);
}

TEST_F(ParticleSystemTest, SwitchedOffAndOnItComesBackEmptyAndPlaysAgain) {
    ParticleSystemSettings settings = Burst(5);
    ParticleSystem& system = Make(settings);
    system.Simulate(0.2f);
    system.Object().SetActive(false);
    system.Object().SetActive(true);
    EXPECT_EQ(system.ParticleCount(), 5u);
    // An age of zero tells a new burst from the old particles, which had reached 0.2 s and were
    // also five in number.
    EXPECT_FLOAT_EQ(system.Particles()[0].age, 0.0f);

    settings.playOnEnable = false;
    ParticleSystem& waiting = Make(settings);
    EXPECT_EQ(waiting.ParticleCount(), 0u);
    EXPECT_FALSE(waiting.IsAlive());
}

}  // namespace
}  // namespace engine
