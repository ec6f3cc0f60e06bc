/*
 * Plays sequences frame by frame and checks which item runs when, in what order call-backs fire,
 * and what looping, killing and nesting do to the items. A test builds a sequence from tweens on
 * Box fields, advances time with Frame or Frames, and then reads the boxes or the log. A frame
 * without an argument lasts 0.1 s, so a step of 0.2 s takes two. Items must be added before the
 * first frame the sequence plays, because a started sequence refuses them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace tweentest {
namespace {

class SequenceTest : public TweenTest {
protected:
    std::vector<std::string> log;
    // Each entry carries the frame in which it was made, as in "start @1", so one comparison
    // checks both order and timing. This needs the frame counter to start from 0 in each test.
    void Note(const std::string& what) { log.push_back(what + " @" + std::to_string(Time::FrameCount())); }
};

// The joined tweens fill the first 0.3 s, the value tween as two cycles of 0.15 s that end back at
// 0. The call-back therefore comes in frame 3, and the punch of 0.3 s ends the sequence in frame
// 6.
TEST_F(SequenceTest, FlightOfANewItemPlaysJoinedTweensThenTheCallbackThenThePunch) {
    Box item;
    Box visuals;
    const Vec3 generator{0, 0, 0};
    const Vec3 cell{2, 1, 0};
    Sequence flight = CreateSequence();
    flight.Append(TweenPosition(item, cell, 0.3f).From(generator).SetEase(Ease::InOutSine))
        .Join(TweenValue(visuals, 0.4f, 0.15f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutSine))
        .Join(TweenScale(item, Vec3::One(), 0.3f).From(Vec3{}).SetEase(Ease::OutBack))
        .AppendCallback([&] { Note("sorting order 2"); })
        .Append(manager().Punch([&] { return item.scale; }, [&](Vec3 v) { item.scale = v; }, Vec3(-0.1f, -0.1f, 0),
                                0.3f, 2, 1.0f));
    flight.OnComplete([&] { Note("flight done"); });

    // From values are applied at once, so the item never shows at its cell at full size.
    EXPECT_EQ(item.position, generator);
    EXPECT_EQ(item.scale, Vec3{});

    Frames(2);
    EXPECT_GT(item.position.x, 0.0f);
    EXPECT_LT(item.position.x, 2.0f);
    // After 0.2 s the flight is still under way, so the call-back must not have fired.
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(item.position, cell);
    EXPECT_EQ(visuals.value, 0.0f);
    EXPECT_EQ(item.scale, Vec3::One());
    EXPECT_EQ(log, std::vector<std::string>{"sorting order 2 @3"});
    Frames(2);
    EXPECT_NE(item.scale, Vec3::One());  // punching
    Frame();
    EXPECT_EQ(item.scale, Vec3::One());
    EXPECT_EQ(log, (std::vector<std::string>{"sorting order 2 @3", "flight done @6"}));
    EXPECT_FALSE(flight.IsActive());
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

// Two steps of 0.2 s one after the other and a call-back at the end, looped twice.
struct TwoSteps {
    Box a;
    Box b;
    int callbacks = 0;
    Sequence sequence;
    // The call-back keeps this, so a TwoSteps must stay where it was built while its sequence is
    // alive; copying or moving it would count in the wrong object. One cycle lasts 0.4 s, which is
    // four frames.
    TwoSteps(int loops, LoopType type) {
        sequence = CreateSequence();
        sequence.Append(TweenValue(a, 1.0f, 0.2f).SetEase(Ease::Linear))
            .Append(TweenValue(b, 1.0f, 0.2f).SetEase(Ease::Linear))
            .AppendCallback([this] { ++callbacks; });
        sequence.SetLoops(loops, type);
    }
};

TEST_F(SequenceTest, RestartLoopRewindsEveryStepToItsStart) {
    TwoSteps steps(2, LoopType::Restart);
    Frame();
    EXPECT_NEAR(steps.a.value, 0.5f, 1e-5f);
    EXPECT_EQ(steps.b.writes, 0);  // not reached yet: untouched
    Frames(3);
    EXPECT_EQ(steps.a.value, 1.0f);
    EXPECT_EQ(steps.b.value, 1.0f);
    EXPECT_EQ(steps.callbacks, 1);
    Frame();
    EXPECT_NEAR(steps.a.value, 0.5f, 1e-5f);
    // Frame 5 is 0.1 s into the second cycle. The second step has not been reached again, yet it
    // has to be back at 0 and not left at its end.
    EXPECT_EQ(steps.b.value, 0.0f);
    Frames(3);
    EXPECT_EQ(steps.a.value, 1.0f);
    EXPECT_EQ(steps.b.value, 1.0f);
    EXPECT_EQ(steps.callbacks, 2);
    EXPECT_FALSE(steps.sequence.IsActive());
}

TEST_F(SequenceTest, YoyoLoopPlaysTheStepsBackwardsAndEndsWhereItBegan) {
    TwoSteps steps(2, LoopType::Yoyo);
    Frames(5);  // 0.1 s into the backward cycle: the second step is half way back
    // At 0.5 s the timeline has turned and stands at 0.3 s: the first step is still complete and
    // the second is at its middle.
    EXPECT_EQ(steps.a.value, 1.0f);
    EXPECT_NEAR(steps.b.value, 0.5f, 1e-5f);
    Frames(2);
    // Frame 7 puts the timeline at 0.1 s on the way back, the middle of the first step.
    EXPECT_NEAR(steps.a.value, 0.5f, 1e-5f);
    EXPECT_EQ(steps.b.value, 0.0f);
    Frame();
    EXPECT_EQ(steps.a.value, 0.0f);
    EXPECT_EQ(steps.callbacks, 1);  // call-backs fire going forward only
    EXPECT_FALSE(steps.sequence.IsActive());
}

// The first tween runs from 0.5 to 0.7 s, the interval is added at its end and lasts until 1.0 s,
// and the joined tween runs from 0.7 to 0.8 s. The call-back is added last but sits at 0.0, so it
// fires in frame 1.
TEST_F(SequenceTest, InsertAndIntervalsPlaceItemsOnTheTimeline) {
    Box a;
    Box b;
    Sequence sequence = CreateSequence();
    sequence.Insert(0.5f, TweenValue(a, 1.0f, 0.2f))
        .AppendInterval(0.3f)
        .Join(TweenValue(b, 1.0f, 0.1f))  // joins the interval: starts at 0.7
        .InsertCallback(0.0f, [&] { Note("start"); });
    sequence.OnComplete([&] { Note("done"); });
    Frames(4);
    EXPECT_EQ(log, std::vector<std::string>{"start @1"});
    EXPECT_EQ(a.writes, 0);
    Frames(3);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_NEAR(b.value, 0.0f, 1e-5f);  // just started
    Frame();
    EXPECT_EQ(b.value, 1.0f);
    Frame();
    // In frame 9 both tweens are over and only the interval keeps the sequence going, so "done"
    // has to wait for frame 10.
    EXPECT_EQ(log.size(), 1u);
    Frame();
    EXPECT_EQ(log.back(), "done @10");
}

TEST_F(SequenceTest, KillWithCompletingSetsEveryStepToItsEndAndFiresEachCallbackOnce) {
    TwoSteps steps(1, LoopType::Restart);
    int completions = 0;
    steps.sequence.OnComplete([&] { ++completions; });
    Frame();
    // At this point the first step is half way and the second has not begun. Completing has to
    // bring both to 1 and fire the call-back that was not yet reached.
    steps.sequence.Kill(true);
    EXPECT_EQ(steps.a.value, 1.0f);
    EXPECT_EQ(steps.b.value, 1.0f);
    EXPECT_EQ(steps.callbacks, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager().ActiveCount(), 0u);

    TwoSteps killed(1, LoopType::Restart);
    Frame();
    // Without the argument nothing is completed: the first step stays at 0.5 and the call-back
    // never comes.
    killed.sequence.Kill();
    Frames(5);
    EXPECT_NEAR(killed.a.value, 0.5f, 1e-5f);
    EXPECT_EQ(killed.callbacks, 0);
}

// The inner sequence starts when c ends at 0.1 s and takes 0.2 s. In frame 3 the last inner tween
// reports before the outer sequence does.
TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    Box a;
    Box b;
    Box c;
    Sequence inner = CreateSequence();
    inner.Append(TweenValue(a, 1.0f, 0.1f).OnComplete([&] { Note("a"); }))
        .Append(TweenValue(b, 1.0f, 0.1f).OnComplete([&] { Note("b"); }));
    Sequence outer = CreateSequence();
    outer.Append(TweenValue(c, 1.0f, 0.1f).OnComplete([&] { Note("c"); })).Append(inner);
    outer.OnComplete([&] { Note("outer"); });
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"c @1", "a @2", "b @3", "outer @3"}));
}

TEST_F(SequenceTest, OnlyFreshTweensGoIntoASequenceThatHasNotStarted) {
    Box played;
    Box late;
    TweenHandle alreadyPlaying = TweenValue(played, 1.0f, 0.5f);
    Frame();
    Sequence sequence = CreateSequence();
    // The tween has already played for a frame and is refused, so the sequence holds just the
    // interval and ends after 0.2 s.
    sequence.Append(alreadyPlaying).AppendInterval(0.2f);
    Frame();
    sequence.Append(TweenValue(late, 1.0f, 0.1f));  // the sequence has started: refused
    Frames(5);
    EXPECT_EQ(played.value, 1.0f);  // played on by itself
    EXPECT_EQ(late.value, 1.0f);    // refused, so it played alone
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, TweenInsideASequenceIsControlledOnlyThroughTheSequence) {
    Box box;
    TweenHandle step = TweenValue(box, 1.0f, 0.4f).SetEase(Ease::Linear);
    Sequence sequence = CreateSequence();
    sequence.Append(step);
    Frame();
    // Neither call may have an effect, because the step belongs to the sequence. Had Complete
    // worked, the box would be at 1 and not at 0.5 after the next frame.
    step.Kill();
    step.Complete();
    EXPECT_TRUE(step.IsActive());
    Frame();
    EXPECT_NEAR(box.value, 0.5f, 1e-5f);
    sequence.Kill();
    // Ending the sequence also ends the step it owns.
    EXPECT_FALSE(step.IsActive());
}

TEST_F(SequenceTest, ExpiredLifeTokenEndsTheSequenceSilently) {
    TwoSteps steps(1, LoopType::Restart);
    auto life = std::make_shared<int>(0);
    int completions = 0;
    steps.sequence.SetLink(life).OnComplete([&] { ++completions; });
    Frame();
    life.reset();
    const int writes = steps.a.writes;
    // Ten frames are well past the 0.4 s of the sequence, so a sequence that went on playing would
    // have written values and fired its call-backs by now.
    Frames(10);
    EXPECT_EQ(steps.a.writes, writes);
    EXPECT_EQ(steps.callbacks, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

}  // namespace
}  // namespace tweentest
