/*
 * Drives single tweens through the manager with chosen frame times and checks the values they
 * write, the call-backs they fire and when they leave the pool. A tween is started on a Box field
 * and set up by chained calls on its handle, and nothing but a frame moves it on. A frame without
 * an argument lasts 0.1 s, which the expected values rely on. The later tests cover what happens
 * around a tween: reused slots, kills, changes made from inside call-backs, exceptions and a pool
 * that is full.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace tweentest {
namespace {

// A tween ends in the first frame that reaches its duration: 0.25 s at 0.1 s a frame takes 3
// frames, and a duration of 0 still takes one. Sixty float steps of 1/60 need not add up to
// exactly 1, yet they must count as 1 s.
TEST_F(TweenTest, CompletesInTheFrameItsDurationIsReachedWithTheExactEndValue) {
    struct Case {
        float duration;
        float dt;
        int frames;
    };
    for (const Case& c :
         {Case{0.3f, 0.1f, 3}, Case{1.0f, 1.0f / 60.0f, 60}, Case{0.25f, 0.1f, 3}, Case{0.0f, 0.1f, 1}}) {
        Box box;
        box.value = 0.1f;
        int completions = 0;
        const float end = 0.7f;
        TweenHandle tween =
            TweenValue(box, end, c.duration).SetEase(Ease::InOutSine).OnComplete([&] { ++completions; });
        int frames = 0;
        float before = box.value;
        // The limit lets a tween that never completes fail the frame check instead of hanging the
        // test.
        while (completions == 0 && frames < 1000) {
            before = box.value;
            Frame(c.dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "duration " << c.duration;
        EXPECT_EQ(box.value, end) << "duration " << c.duration;
        if (c.frames > 1) {
            // One frame before completion the value must still be short of the end, so it did not
            // arrive early.
            EXPECT_LT(before, end);
        }
        EXPECT_FALSE(tween.IsActive());
        // Further frames must not fire the completion again.
        Frames(3, c.dt);
        EXPECT_EQ(completions, 1);
    }
}

// The delay ends after frame 2, so frame 3 is 0.1 s into the tween: 5 + 0.1 · (10 - 5) = 5.5. A
// start value read at creation would have given 1.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayHasPassed) {
    Box box;
    TweenValue(box, 10.0f, 1.0f).SetDelay(0.2f).SetEase(Ease::Linear);
    Frame();
    box.value = 5.0f;  // moved by something else during the delay
    Frame();
    Frame();
    EXPECT_NEAR(box.value, 5.5f, 1e-4f);  // 0.1 s into the tween, from 5 to 10
    Frames(10);
    EXPECT_EQ(box.value, 10.0f);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        Box box;
        std::vector<std::string> calls;
        TweenHandle tween = TweenValue(box, 1.0f, 1.0f)
                                .SetEase(Ease::Linear)
                                .OnComplete([&] { calls.push_back("complete"); })
                                .OnKill([&] { calls.push_back("kill"); });
        Frames(4);
        const float before = box.value;
        // Completing sets the end value and fires the completion before the kill call-back. A
        // plain kill leaves the value where it was and fires the kill call-back alone.
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        if (complete) {
            EXPECT_EQ(box.value, 1.0f);
            EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
        } else {
            EXPECT_EQ(box.value, before);
            EXPECT_EQ(calls, std::vector<std::string>{"kill"});
        }
        Frames(20);
        EXPECT_EQ(calls.size(), complete ? 2u : 1u);
        tween.Kill(true);  // a stale handle does nothing
        EXPECT_EQ(calls.size(), complete ? 2u : 1u);
    }
}

TEST_F(TweenTest, YoyoPlaysBackMirroredAndAnEvenCountEndsAtTheStart) {
    Box box;
    box.value = 2.0f;
    std::vector<float> seen;
    TweenValue(box, 4.0f, 0.4f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    for (int i = 0; i < 8; ++i) {
        Frame();
        seen.push_back(box.value);
    }
    // Frames 1-3 go up, frame 4 reaches the top, 5-7 come back the same way, 8 is the start.
    EXPECT_EQ(seen[3], 4.0f);
    // The frames pair up around the top at index 3: 0 with 6, 1 with 5, 2 with 4. With this curve
    // the first pair is 2 + 2 · 0.4375 = 2.875 on the way up and on the way down.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], seen[6 - i], 1e-5f) << i;
    EXPECT_EQ(seen[7], 2.0f);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, RestartLoopsJumpBackAndEndlessLoopsRunUntilCompleted) {
    Box box;
    TweenValue(box, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    Frames(3);  // 0.1 into the second cycle
    EXPECT_NEAR(box.value, 0.5f, 1e-4f);
    Frames(3);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_EQ(manager().ActiveCount(), 0u);

    Box endless;
    int completions = 0;
    TweenHandle loop =
        TweenValue(endless, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completions;
        });
    // 100.3 s divided by 0.2 s is 501.5. Counted from 0, the current cycle is number 501, and odd
    // cycles run backwards.
    Frames(1003);  // 501 cycles and a half: half way back down in a backward cycle
    EXPECT_TRUE(loop.IsActive());
    EXPECT_NEAR(endless.value, 0.5f, 1e-3f);
    loop.Complete();  // ends the current, backward cycle
    // An endless tween has no last cycle, so Complete goes to the end of the current one, which
    // for a backward cycle is the start value.
    EXPECT_EQ(endless.value, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(loop.IsActive());
}

// With SetSpeedBased the last argument is a speed and no longer a duration, and the duration
// follows from the distance. The move of 2.5 s is still active after 24 frames and ends in the
// 25th.
TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    Box box;
    box.position = {1, 1, 0};
    // 3-4-5 triangle: 5 units at 2 units per second take 2.5 s.
    TweenHandle move = TweenPosition(box, {4, 5, 0}, 2.0f).SetSpeedBased().SetEase(Ease::Linear);
    Frames(24);
    EXPECT_TRUE(move.IsActive());
    Frame();
    EXPECT_EQ(box.position, Vec3(4, 5, 0));
    EXPECT_FALSE(move.IsActive());

    Box relative;
    relative.value = 10.0f;
    // The end value is an offset here: 10 - 1 = 9. The distance is 1 whatever its sign, which
    // makes 0.5 s or 5 frames.
    TweenValue(relative, -1.0f, 2.0f).SetRelative().SetSpeedBased();  // 1 unit at 2 per second
    Frames(5);
    EXPECT_EQ(relative.value, 9.0f);
    EXPECT_EQ(manager().ActiveCount(), 0u);

    Box still;
    still.value = 3.0f;
    TweenValue(still, 3.0f, 1.0f).SetSpeedBased();  // no distance: ends at once
    Frame();
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweenPlaysAtTimeScaleZeroWhileGameTimeTweenStandsStill) {
    Box popup;
    Box board;
    TweenValue(popup, 1.0f, 0.5f).SetUpdate(true);
    TweenValue(board, 1.0f, 0.5f);
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(popup.value, 1.0f);
    EXPECT_EQ(board.value, 0.0f);
    // Only the tween on game time is left, neither advanced nor ended, because its clock stood
    // still.
    EXPECT_EQ(manager().ActiveCount(), 1u);
}

// Unlike a kill, an expired token fires neither the completion nor the kill call-back, since both
// could reach an object that is gone.
TEST_F(TweenTest, ExpiredLifeTokenEndsTheTweenWithoutTouchingTheTarget) {
    Box box;
    auto life = std::make_shared<int>(0);
    int callbacks = 0;
    TweenHandle tween =
        TweenValue(box, 1.0f, 1.0f).SetLink(life).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Frames(2);
    // Writes are counted and not values, so even rewriting an unchanged value would be noticed.
    const int writes = box.writes;
    life.reset();
    Frames(20);
    EXPECT_EQ(box.writes, writes);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, PunchOscillatesAroundTheStartAndEndsOnIt) {
    Box box;
    box.position = {1, 1, 1};
    manager().Punch([&box] { return box.position; }, [&box](Vec3 v) { box.position = v; }, Vec3(-0.1f, -0.1f, 0), 0.3f,
                    2, 1.0f);
    Frame(0.02f);
    Frame(0.02f);
    // After 0.04 s of 0.3 s the first swing is under way. The punch is negative in x, so x goes
    // below 1, while z has no punch and stays exactly 1.
    EXPECT_LT(box.position.x, 1.0f);  // towards the punch first
    EXPECT_EQ(box.position.z, 1.0f);
    float highest = box.position.x;
    for (int i = 0; i < 20; ++i) {
        Frame(0.02f);
        highest = std::max(highest, box.position.x);
    }
    EXPECT_GT(highest, 1.0f);  // swung back past the start
    // The 20 further frames of 0.02 s run past the end of the punch, which must land on the start
    // exactly and leave no rounding error.
    EXPECT_EQ(box.position, Vec3(1, 1, 1));
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, FromSetsTheStartValueAtOnce) {
    Box box;
    box.value = 1.0f;
    TweenValue(box, 1.0f, 0.4f).From(0.0f).SetEase(Ease::OutBack);
    // No frame has run yet. Without this write the box would show its old value of 1 until the
    // first update.
    EXPECT_EQ(box.value, 0.0f);
    Frames(3);
    // At 0.3 of 0.4 s the curve stands at about 1.064, above the end value.
    EXPECT_GT(box.value, 1.0f);  // the overshoot of a pop-in
    Frame();
    EXPECT_EQ(box.value, 1.0f);
}

TEST_F(TweenTest, ColourTweensEveryChannel) {
    Box box;
    box.color = Color(1, 1, 1, 0);
    To([&box] { return box.color; }, [&box](Color c) { box.color = c; }, Color(0, 0.5f, 1, 1), 0.2f)
        .SetEase(Ease::Linear);
    Frame();
    // Half way, green has gone from 1 to 0.75 on its way to 0.5, and alpha from 0 to 0.5.
    EXPECT_NEAR(box.color.g, 0.75f, 1e-5f);
    EXPECT_NEAR(box.color.a, 0.5f, 1e-5f);
    Frame();
    EXPECT_EQ(box.color, Color(0, 0.5f, 1, 1));
}

TEST_F(TweenTest, StaleHandleNeverReachesALaterTweenInTheSameSlot) {
    Box first;
    Box second;
    TweenHandle old = TweenValue(first, 1.0f, 0.1f);
    Frame();
    EXPECT_FALSE(old.IsActive());
    TweenHandle fresh = TweenValue(second, 1.0f, 1.0f);
    // The same index shows that the slot was really reused. Without that, the calls on the old
    // handle below would prove nothing.
    EXPECT_EQ(old.Index(), fresh.Index());
    old.Kill();
    old.SetDelay(5.0f).SetLoops(3);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(TweenHandle{}.IsActive());
    // Had the old handle reached the new tween, the delay of 5 s would have kept the value at 0
    // through this second.
    Frames(10);
    EXPECT_EQ(second.value, 1.0f);
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    Box a;
    Box b;
    TweenValue(a, 1.0f, 1.0f).SetTarget(&a);
    TweenPosition(a, {1, 1, 1}, 1.0f).SetTarget(&a);
    TweenValue(b, 1.0f, 1.0f).SetTarget(&b);
    Frame();
    // Kill by target answers how many tweens it ended. With completing, both jump to their ends,
    // and the tween with another target goes on.
    EXPECT_EQ(manager().Kill(&a, true), 2);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(a.position, Vec3(1, 1, 1));
    EXPECT_EQ(manager().ActiveCount(), 1u);
    EXPECT_EQ(manager().KillAll(), 1);
    // KillAll without an argument does not complete, so this value stays short of its end.
    EXPECT_LT(b.value, 1.0f);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, PausedTweenKeepsItsPlace) {
    Box box;
    TweenHandle tween = TweenValue(box, 1.0f, 0.4f).SetEase(Ease::Linear);
    Frame();
    tween.Pause();
    Frames(10);
    EXPECT_NEAR(box.value, 0.25f, 1e-5f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // The 0.3 s left after the pause are exactly enough. Counting the paused second would have
    // ended the tween before Play.
    Frames(3);
    EXPECT_EQ(box.value, 1.0f);
}

TEST_F(TweenTest, CallbacksMayStartAndEndTweensDuringTheUpdate) {
    Box box;
    Box chained;
    Box other;
    // A completion that starts the next step, as a merge does when its flight ends.
    TweenValue(box, 1.0f, 0.1f).OnComplete([&] { TweenValue(chained, 1.0f, 0.2f); });
    TweenHandle victim = TweenValue(other, 1.0f, 1.0f);
    // The tween to be ended is older than the one that ends it and is still active at that moment,
    // so the pool changes in the middle of the manager's pass over it.
    TweenValue(other, 5.0f, 0.1f).OnComplete([&] { victim.Kill(); });
    Frame();
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_EQ(chained.value, 0.0f);  // made during this frame: starts counting in the next
    EXPECT_FALSE(victim.IsActive());
    // The chained tween counts from the frame after its creation, so its 0.2 s are over in frame
    // 3.
    Frames(2);
    EXPECT_EQ(chained.value, 1.0f);

    // A completion that ends everything, itself included, in the middle of a frame.
    Box x;
    Box y;
    // By the time of this call its own tween is completing, and the second one still has 0.4 s to
    // go. Both must be gone after the frame.
    TweenValue(x, 1.0f, 0.1f).OnComplete([&] { manager().KillAll(); });
    TweenValue(y, 1.0f, 0.5f);
    Frame();
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackExceptionIsRethrownAfterTheFrameOfTweensRan) {
    Box failing;
    Box other;
    TweenValue(failing, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("callback failed"); });
    // Started after the failing tween, this one shows that an exception does not cut the frame
    // short for the rest.
    TweenValue(other, 1.0f, 0.1f);
    // Time is advanced by hand so that only Update stands inside the check for the exception.
    Time::Advance(0.1f);
    EXPECT_THROW(manager().Update(), std::runtime_error);
    EXPECT_EQ(other.value, 1.0f);
    EXPECT_EQ(manager().ActiveCount(), 0u);
    // The exception is passed on once. The next frame must not throw it again.
    EXPECT_NO_THROW(Frame());
}

TEST_F(TweenTest, PoolGrowsPastItsCapacityAndWarnsInsteadOfFailing) {
    std::vector<Box> boxes(100);
    for (auto& box : boxes) TweenValue(box, 1.0f, 0.5f);
    EXPECT_GE(manager().Capacity(), 100u);
    EXPECT_GE(manager().GrowthCount(), 1u);
    Frames(5);
    // The tweens started before the pool grew must have survived it: all 100 reach their end after
    // 0.5 s.
    for (const auto& box : boxes) EXPECT_EQ(box.value, 1.0f);
}

}  // namespace
}  // namespace tweentest
