/*
 * Drives the shared RoutineScheduler by hand, without an application loop: Start runs a coroutine
 * up to its first wait, and each Frame advances Time and then calls Tick, which resumes what is
 * due. Both the clock and the scheduler are global, so the fixture resets them before and after
 * each test. Routines report through captured locals or the fixture's log, and the tests compare
 * these between frames. Together they pin down when waits end, how nested routines and exceptions
 * travel, and what stopping does.
 */
#include "engine/routine/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/Time.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineScheduler;
using engine::Time;
using engine::WaitForRealSeconds;
using engine::WaitForSeconds;
using engine::WaitUntil;

class RoutineSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Time::Advance(0.1f);  // as inside the first frame
        scheduler().Reset();
    }
    void TearDown() override {
        scheduler().Reset();
        Time::Reset();
    }
    static RoutineScheduler& scheduler() { return RoutineScheduler::Instance(); }
    // One frame as the loop runs it: the clock moves, then the routines' turn.
    static void Frame(float dt = 0.1f) {
        Time::Advance(dt);
        scheduler().Tick();
    }

    std::vector<std::string> log;
};

// Sets a flag when destroyed: shows that a stopped routine's locals are cleaned up.
struct DestroyProbe {
    // Points to a flag in the test body, which must outlive the routine that holds the probe.
    bool* destroyed;
    ~DestroyProbe() { *destroyed = true; }
};

// Takes the token by value, so the coroutine frame itself owns it. A lambda's capture would stay
// in the closure object instead.
Routine HoldToken(std::shared_ptr<int> token) {
    (void)token;
    co_await NextFrame{};
}

TEST_F(RoutineSchedulerTest, GameTimeWaitStandsStillAtTimeScaleZeroWhileRealTimeWaitGoesOn) {
    int gameSteps = 0;
    int realSteps = 0;
    // Captures live in the closure, not in the coroutine frame. The lambda therefore needs a name
    // and must outlast each resumption; calling a temporary one would leave the routine with
    // dangling references after its first wait.
    auto game = [&]() -> Routine {
        co_await WaitForSeconds{0.25f};
        ++gameSteps;
    };
    auto real = [&]() -> Routine {
        co_await WaitForRealSeconds{0.25f};
        ++realSteps;
    };
    scheduler().Start(nullptr, game());
    scheduler().Start(nullptr, real());

    Time::SetTimeScale(0.0f);
    // Ten frames are one real second, well past 0.25, while game time does not move at all.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(gameSteps, 0);
    EXPECT_EQ(realSteps, 1);

    Time::SetTimeScale(1.0f);
    // Game time starts counting only now: 0.1 and 0.2 are short of 0.25, and the third frame
    // reaches 0.3.
    Frame();
    Frame();
    EXPECT_EQ(gameSteps, 0);
    Frame();
    EXPECT_EQ(gameSteps, 1);
}

TEST_F(RoutineSchedulerTest, TimedWaitEndsInTheFrameItsTimeIsReached) {
    // Frame times of 0.1 s summed in floats must still end a 0.3 s wait after exactly 3 frames.
    struct Case {
        float wait;
        int framesExpected;
    };
    // A wait ends in the first frame at or past its time, so 0.25 takes three frames of 0.1. A
    // wait of 0 still suspends, and goes on one frame later.
    for (const Case& c : {Case{0.3f, 3}, Case{0.25f, 3}, Case{1.0f, 10}, Case{0.0f, 1}}) {
        bool done = false;
        auto body = [&]() -> Routine {
            co_await WaitForSeconds{c.wait};
            done = true;
        };
        scheduler().Start(nullptr, body());
        int frames = 0;
        // The limit of 100 turns a wait that never ends into a failed comparison instead of a
        // hang.
        while (!done && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesExpected) << "wait " << c.wait;
    }
}

TEST_F(RoutineSchedulerTest, StartRunsToFirstWaitAndNextFrameNeverResumesInTheSameFrame) {
    auto body = [&]() -> Routine {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::FrameCount()));
    };
    const RoutineHandle handle = scheduler().Start(nullptr, body());
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    scheduler().Tick();  // the loop's turn of the frame the routine was started in
    EXPECT_EQ(log.size(), 1u);
    Frame();
    Frame();
    // SetUp already advanced the clock to frame 1, so the two Frame calls are frames 2 and 3. The
    // routine runs to its end in the second, which frees its place and makes the handle stop
    // counting as running.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame 2", "frame 3"}));
    EXPECT_FALSE(scheduler().IsRunning(handle));
    EXPECT_EQ(scheduler().RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, NestedRoutinesRunToTheirEndInsideTheirParent) {
    auto inner = [&](std::string name) -> Routine {
        log.push_back(name + " begins");
        co_await NextFrame{};
        log.push_back(name + " ends");
    };
    auto outer = [&]() -> Routine {
        log.push_back("outer begins");
        co_await inner("a");
        // No frame is lost between the two: when "a" ends, the outer routine goes on at once and
        // "b" begins in the same Tick.
        co_await inner("b");
        log.push_back("outer ends");
    };
    scheduler().Start(nullptr, outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "a begins"}));
    Frame();
    EXPECT_EQ(log.back(), "b begins");
    Frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer begins", "a begins", "a ends", "b begins", "b ends", "outer ends"}));
    EXPECT_EQ(scheduler().RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, NestedRoutineExceptionComesOutOfItsAwait) {
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("inner failed");
    };
    std::string caught;
    auto outer = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        // Stands after the handler because C++ does not allow co_await inside a catch block. It
        // shows that the outer routine can still suspend and resume after catching.
        co_await NextFrame{};
        log.push_back("outer went on");
    };
    scheduler().Start(nullptr, outer());
    // The exception goes to the awaiting routine and not to Tick; if it escaped from here, the
    // test would fail.
    Frame();
    EXPECT_EQ(caught, "inner failed");
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"outer went on"});
}

TEST_F(RoutineSchedulerTest, StopWhileSuspendedDestroysTheRoutineAndTheNestedOneItAwaits) {
    bool outerLocal = false;
    bool innerLocal = false;
    bool resumed = false;
    auto inner = [&]() -> Routine {
        DestroyProbe probe{&innerLocal};
        co_await WaitForSeconds{10.0f};
        resumed = true;
    };
    auto outer = [&]() -> Routine {
        DestroyProbe probe{&outerLocal};
        co_await inner();
        resumed = true;
    };
    const RoutineHandle handle = scheduler().Start(nullptr, outer());
    Frame();
    // Stopping the outer routine must also destroy the inner one it awaits. Both probes fire
    // during this call, with no further frame needed.
    scheduler().Stop(handle);
    EXPECT_TRUE(outerLocal);
    EXPECT_TRUE(innerLocal);
    EXPECT_FALSE(scheduler().IsRunning(handle));
    // 200 frames of 0.1 are 20 seconds, twice the inner wait, so a timer left behind would show
    // up.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_FALSE(resumed);
    scheduler().Stop(handle);  // a second stop of an ended routine does nothing
}

TEST_F(RoutineSchedulerTest, StaleHandleDoesNotReachALaterRoutineInTheSameSlot) {
    auto wait = []() -> Routine { co_await WaitForSeconds{1.0f}; };
    const RoutineHandle first = scheduler().Start(nullptr, wait());
    scheduler().Stop(first);
    const RoutineHandle second = scheduler().Start(nullptr, wait());
    // The slot is reused, so the index alone cannot tell the two routines apart. The old handle
    // must still fail to match, or the Stop below would end the wrong routine.
    EXPECT_EQ(first.index, second.index);
    scheduler().Stop(first);
    EXPECT_TRUE(scheduler().IsRunning(second));
    // A default handle refers to no routine, even while slots are in use.
    EXPECT_FALSE(scheduler().IsRunning(RoutineHandle{}));
}

TEST_F(RoutineSchedulerTest, StopAllStopsOnlyTheRoutinesOfThatOwner) {
    int ownerA = 0;
    int ownerB = 0;
    int steps = 0;
    // Has no end of its own. Each call makes a separate coroutine frame, but all three add to the
    // same counter.
    auto loop = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++steps;
        }
    };
    const auto a1 = scheduler().Start(&ownerA, loop());
    const auto a2 = scheduler().Start(&ownerA, loop());
    const auto b = scheduler().Start(&ownerB, loop());
    scheduler().StopAll(&ownerA);
    EXPECT_FALSE(scheduler().IsRunning(a1));
    EXPECT_FALSE(scheduler().IsRunning(a2));
    EXPECT_TRUE(scheduler().IsRunning(b));
    Frame();
    // One step in one frame: only the routine of the other owner was resumed.
    EXPECT_EQ(steps, 1);
}

TEST_F(RoutineSchedulerTest, RoutineStoppingItselfGoesOnToItsNextWaitAndEndsThere) {
    // Filled in only when Start returns. The body has to wait once before it reads this, since its
    // first part runs inside Start.
    RoutineHandle self;
    bool afterStop = false;
    bool afterWait = false;
    auto body = [&]() -> Routine {
        co_await NextFrame{};
        // The routine is executing at this moment, so its frame cannot be destroyed under it; the
        // stop takes effect at the next wait.
        scheduler().Stop(self);
        afterStop = true;
        co_await NextFrame{};
        afterWait = true;
    };
    self = scheduler().Start(nullptr, body());
    Frame();
    EXPECT_TRUE(afterStop);
    EXPECT_FALSE(scheduler().IsRunning(self));
    Frame();
    EXPECT_FALSE(afterWait);
}

TEST_F(RoutineSchedulerTest, ExceptionIsRethrownFromTickAfterTheOtherDueRoutinesRan) {
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    bool otherRan = false;
    auto other = [&]() -> Routine {
        co_await NextFrame{};
        otherRan = true;
    };
    const auto failed = scheduler().Start(nullptr, failing());
    scheduler().Start(nullptr, other());
    // The two halves of Frame are written out so that the expected exception is tied to Tick.
    Time::Advance(0.1f);
    EXPECT_THROW(scheduler().Tick(), std::runtime_error);
    EXPECT_TRUE(otherRan);
    EXPECT_FALSE(scheduler().IsRunning(failed));
    // The exception is reported once; the next frame finds nothing left over from it.
    EXPECT_NO_THROW(Frame());
}

TEST_F(RoutineSchedulerTest, ExceptionBeforeTheFirstWaitIsRethrownFromStart) {
    auto failing = []() -> Routine {
        throw std::logic_error("at once");
        // Never reached, but it is what makes this lambda a coroutine. Without it the throw would
        // happen in the plain call, before Start is entered, and the test would pass without
        // testing Start.
        co_return;
    };
    EXPECT_THROW(scheduler().Start(nullptr, failing()), std::logic_error);
    EXPECT_EQ(scheduler().RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, WaitUntilGoesOnAtOnceWhenTrueAndOtherwiseInTheFrameItBecomesTrue) {
    bool flag = true;
    int stage = 0;
    auto body = [&]() -> Routine {
        // True already, so there is no suspension and stage 1 is reached inside Start. The routine
        // then clears the flag itself, which makes the second wait a real one.
        co_await WaitUntil([&] { return flag; });
        stage = 1;
        flag = false;
        co_await WaitUntil([&] { return flag; });
        stage = 2;
    };
    scheduler().Start(nullptr, body());
    EXPECT_EQ(stage, 1);
    Frame();
    Frame();
    EXPECT_EQ(stage, 1);
    flag = true;
    Frame();
    EXPECT_EQ(stage, 2);
}

TEST_F(RoutineSchedulerTest, WaitUntilPredicateExceptionIsThrownInsideTheRoutine) {
    bool armed = false;
    std::string caught;
    auto body = [&]() -> Routine {
        try {
            // Called once within Start and again in later frames. When it throws, the exception
            // must surface at this co_await, where the routine can catch it, and not out of Tick.
            co_await WaitUntil([&]() -> bool {
                if (armed) throw std::runtime_error("predicate failed");
                return false;
            });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    const auto handle = scheduler().Start(nullptr, body());
    Frame();
    armed = true;
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(caught, "predicate failed");
    EXPECT_FALSE(scheduler().IsRunning(handle));
}

TEST_F(RoutineSchedulerTest, RoutineStartedByARoutineRunsAtOnceAndIsResumedFromTheNextFrame) {
    auto child = [&]() -> Routine {
        log.push_back("child starts");
        co_await NextFrame{};
        log.push_back("child resumes");
    };
    auto parent = [&]() -> Routine {
        co_await NextFrame{};
        // Called while Tick is running: the child runs to its first wait before this returns,
        // hence the log order, and the same Tick must not resume it.
        scheduler().Start(nullptr, child());
        log.push_back("parent goes on");
    };
    scheduler().Start(nullptr, parent());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"child starts", "parent goes on"}));
    Frame();
    EXPECT_EQ(log.back(), "child resumes");
}

TEST_F(RoutineSchedulerTest, AssigningOverARoutineDestroysTheOneItHeld) {
    // Parameters live in the coroutine frame from its creation, so the token dies with it.
    auto token = std::make_shared<int>(0);
    // Watches the token without keeping it alive. The move below gives up the test's own
    // reference, so the coroutine frame is the last owner.
    std::weak_ptr<int> watch = token;
    Routine held = HoldToken(std::move(token));
    Routine moved = std::move(held);
    // Moving hands over the only ownership and leaves the source empty, so the frame is not
    // destroyed twice.
    EXPECT_FALSE(held.Valid());
    EXPECT_FALSE(watch.expired());
    moved = Routine{};
    EXPECT_TRUE(watch.expired());
}

}  // namespace
