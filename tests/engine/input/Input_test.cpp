#include "engine/input/Input.h"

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

}  // namespace
