#include "engine/input/Input.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Context.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

class InputTest : public ::testing::Test {
protected:
    // An engine of the test's own: what other tests fed stays in theirs.
    engine::Context context;
    engine::Context::Scope current{context};

    // The pointer's frame state as one word, so whole sequences compare at once.
    static std::string PointerFrame() {
        Input::BeginFrame();
        std::string state;
        if (Input::PointerDown()) state += "down ";
        if (Input::PointerHeld()) state += "held ";
        if (Input::PointerUp()) state += "up ";
        return state.empty() ? "-" : state.substr(0, state.size() - 1);
    }
};

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenInTwoFrames) {
    Input::FeedPointerDown({10, 20});
    Input::FeedPointerUp({11, 20});
    EXPECT_EQ(PointerFrame(), "down held");
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    EXPECT_EQ(PointerFrame(), "up");
    EXPECT_EQ(Input::PointerPosition(), Vec2(11, 20));
    EXPECT_EQ(PointerFrame(), "-");
}

TEST_F(InputTest, TwoTapsInOneFrameTakeFourFramesInOrder) {
    Input::FeedPointerDown({1, 1});
    Input::FeedPointerUp({1, 1});
    Input::FeedPointerDown({5, 5});
    Input::FeedPointerMove({6, 6});
    Input::FeedPointerUp({7, 7});
    std::vector<std::string> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(PointerFrame());
    EXPECT_EQ(frames, (std::vector<std::string>{"down held", "up", "down held", "up", "-"}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(7, 7));
    EXPECT_EQ(Input::QueuedEventCount(), 0u);
}

TEST_F(InputTest, HeldPointerFollowsMovesAndStrayEventsOnlyMoveIt) {
    Input::FeedPointerUp({3, 3});  // a release without a press: no transition
    Input::FeedPointerDown({10, 10});
    Input::FeedPointerMove({12, 10});
    EXPECT_EQ(PointerFrame(), "down held");
    EXPECT_EQ(Input::PointerPosition(), Vec2(12, 10));
    Input::FeedPointerMove({30, 40});
    Input::FeedPointerDown({31, 40});  // a second press while held
    EXPECT_EQ(PointerFrame(), "held");
    EXPECT_EQ(Input::PointerPosition(), Vec2(31, 40));
    Input::FeedPointerUp({32, 41});
    EXPECT_EQ(PointerFrame(), "up");
}

TEST_F(InputTest, KeyPressedAndReleasedInOneFrameIsSeenDownThenUp) {
    Input::FeedKey(Key::C);
    Input::FeedKey(Key::C, false);
    Input::FeedKey(Key::V);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyDown(Key::C));
    EXPECT_TRUE(Input::KeyHeld(Key::C));
    EXPECT_FALSE(Input::KeyDown(Key::V));  // queued behind the deferred release of C
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyDown(Key::C));
    EXPECT_TRUE(Input::KeyUp(Key::C));
    EXPECT_TRUE(Input::KeyDown(Key::V));
    Input::FeedKey(Key::V);  // a repeat of a held key
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyDown(Key::V));
    EXPECT_TRUE(Input::KeyHeld(Key::V));
    EXPECT_FALSE(Input::KeyUp(Key::C));
}

TEST_F(InputTest, DeferredEventKeepsTheOrderOfEverythingAfterIt) {
    Input::FeedPointerDown({0, 0});
    Input::FeedPointerUp({0, 0});
    Input::FeedKey(Key::B);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyDown(Key::B));
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_TRUE(Input::KeyDown(Key::B));
}

// A finger pressed at `pressAt` and lifted at `releaseAt` (real-time clock), under frames of
// `frame` seconds; each event reaches the first frame that reads input after it happened, as a
// window or a page delivers it. Answers whether the pointer ever read as held for `hold`.
bool EverHeldFor(float frame, double pressAt, double releaseAt, double hold) {
    engine::Time::Reset();
    bool pressed = false;
    bool released = false;
    bool held = false;
    for (int i = 0; i < 1000; ++i) {
        engine::Time::Advance(frame);
        const double now = engine::Time::RealTime();
        if (!pressed && pressAt <= now) {
            Input::FeedPointerDown({1, 1}, pressAt);
            pressed = true;
        }
        if (!released && releaseAt <= now) {
            Input::FeedPointerUp({1, 1}, releaseAt);
            released = true;
        }
        Input::BeginFrame();
        held = held || Input::PointerHeldFor(hold);
        if (released && !Input::PointerHeld() && Input::QueuedEventCount() == 0) break;
    }
    engine::Time::Reset();
    return held;
}

TEST_F(InputTest, AQuickTapNeverReadsAsHeldHoweverSlowTheFrames) {
    constexpr double HOLD = 0.4;
    for (const float frame : {1.0f / 60.0f, 0.11f, 0.4f, 1.0f}) {
        // The press falls between two frames' reads, at different places.
        for (const double offset : {0.05, 0.5, 0.95}) {
            const double pressAt = frame * (2.0 + offset);
            for (const double length : {0.02, 0.08, HOLD - 0.01}) {
                EXPECT_FALSE(EverHeldFor(frame, pressAt, pressAt + length, HOLD))
                    << "a tap of " << length << " s under frames of " << frame << " s";
            }
            // Held past the hold time and the slack of two frames' reads, it reads as held.
            const double longPress = HOLD + 2.0 * frame + 0.05;
            EXPECT_TRUE(EverHeldFor(frame, pressAt, pressAt + longPress, HOLD))
                << "a press of " << longPress << " s under frames of " << frame << " s";
        }
    }
}

TEST_F(InputTest, ThePointerTellsWhenItsPressAndReleaseHappened) {
    engine::Time::Reset();
    engine::Time::Advance(0.5f);
    Input::FeedPointerDown({1, 1}, 0.25);
    Input::BeginFrame();
    EXPECT_DOUBLE_EQ(Input::PointerChangeTime(), 0.25);
    EXPECT_FALSE(Input::PointerHeldFor(0.0)) << "not yet seen held by an earlier frame";
    engine::Time::Advance(0.5f);
    Input::BeginFrame();
    EXPECT_DOUBLE_EQ(Input::PointerChangeTime(), 0.25) << "a held pointer keeps its press's time";
    EXPECT_TRUE(Input::PointerHeldFor(0.25));
    EXPECT_FALSE(Input::PointerHeldFor(0.3));
    Input::FeedPointerUp({1, 1});
    engine::Time::Advance(0.5f);
    Input::BeginFrame();
    EXPECT_DOUBLE_EQ(Input::PointerChangeTime(), 1.0) << "fed without a time: when it was fed";
    EXPECT_FALSE(Input::PointerHeldFor(0.0));
    engine::Time::Reset();
}

}  // namespace
