/*
 * Exercises coroutine tasks that wait on completions and delays, together with the main-thread
 * queue that resumes them. A task runs from Start to its first unfinished wait, then goes on when
 * a completion is set or a drain finds its delay over. The clock and the queue are static state
 * shared by the tests, so the fixture resets both before and after each one.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Completion.h"
#include "engine/async/Delay.h"
#include "engine/async/MainThread.h"
#include "engine/time/Time.h"

namespace {

using engine::Completion;
using engine::Delay;
using engine::MainThread;
using engine::Task;
using engine::Time;

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        MainThread::Reset();
    }
    void TearDown() override {
        MainThread::Reset();
        Time::Reset();
    }
    // Time moves first, so a delay that ends with this step resumes in the same frame's drain.
    static void Frame(float dt = 0.1f) {
        Time::Advance(dt);
        MainThread::Drain();
    }
};

// The completion is taken by value: the coroutine frame keeps its own copy, which shares its state
// with the caller's. Whatever stoi throws leaves through the task's result.
Task<int> ReadNumber(Completion<std::string> source) {
    std::string text = co_await source;
    co_return std::stoi(text);
}

// An exception from the inner task is rethrown at the co_await, so resumedOn is written only on
// success.
Task<int> DoubleNumber(Completion<std::string> source, std::thread::id* resumedOn) {
    const int number = co_await ReadNumber(source);
    *resumedOn = std::this_thread::get_id();
    co_return number * 2;
}

TEST_F(TaskTest, ChainGoesOnOnTheMainThreadWhenAnotherThreadPostsTheResult) {
    Completion<std::string> source;
    std::thread::id resumedOn;
    Task<int> task = DoubleNumber(source, &resumedOn);
    task.Start();
    EXPECT_FALSE(task.IsDone());

    std::thread worker([source]() mutable {
        // The worker never touches the completion itself: it hands the result to the main thread.
        MainThread::Post([source]() mutable { source.TrySetResult("21"); });
    });
    worker.join();
    // The join proves that the post is queued, yet nothing resumes until the main thread drains.
    EXPECT_FALSE(task.IsDone());

    // Runs the post, which sets "21"; ReadNumber returns 21 and DoubleNumber 42 within this one
    // call.
    MainThread::Drain();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_TRUE(MainThread::IsCurrent());
}

TEST_F(TaskTest, ExceptionTravelsUpTheChainToResult) {
    Completion<std::string> source;
    // The null pointer is never dereferenced, because the exception leaves DoubleNumber before the
    // write.
    Task<int> task = DoubleNumber(source, nullptr);
    task.Start();
    // Setting a completion resumes its waiter inside the call, so no drain is needed before the
    // checks.
    source.TrySetException(std::make_exception_ptr(std::runtime_error("offline")));
    ASSERT_TRUE(task.IsDone());
    EXPECT_TRUE(task.HasFailed());
    EXPECT_THROW(task.Result(), std::runtime_error);

    Completion<std::string> unparsable;
    Task<int> bad = ReadNumber(unparsable);
    bad.Start();
    unparsable.TrySetResult("not a number");
    EXPECT_THROW(bad.Result(), std::invalid_argument);
}

TEST_F(TaskTest, CompletionIsOneShotAndAnAlreadySetOneDoesNotSuspend) {
    Completion<std::string> source;
    EXPECT_TRUE(source.TrySetResult("7"));
    EXPECT_FALSE(source.TrySetResult("8"));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    // The first value stays, so the task reads 7 and finishes within Start.
    Task<int> task = ReadNumber(source);
    task.Start();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 7);
    // A default-constructed task has no coroutine behind it, and asking for its result throws.
    EXPECT_THROW(Task<int>{}.Result(), std::logic_error);
}

// Awaits the gate once, then logs. The log is held by pointer and must outlive the task, while the
// name is copied into the frame.
Task<void> WaitTwice(Completion<> gate, std::vector<std::string>* log, std::string name) {
    co_await gate;
    log->push_back(name);
}

TEST_F(TaskTest, EveryWaiterResumesInTheOrderItBeganWaiting) {
    Completion<> gate;
    std::vector<std::string> log;
    Task<void> first = WaitTwice(gate, &log, "first");
    Task<void> second = WaitTwice(gate, &log, "second");
    first.Start();
    second.Start();
    gate.TrySetResult();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

Task<void> WaitRealSeconds(double seconds, int* steps) {
    co_await Delay{seconds};
    ++*steps;
    co_await Delay{seconds};
    ++*steps;
}

TEST_F(TaskTest, DelayCountsRealTimeAndGoesOnInDrain) {
    int steps = 0;
    // A scale of zero stops scaled time, so only a delay that counts real time can end here.
    Time::SetTimeScale(0.0f);
    Task<void> task = WaitRealSeconds(0.3, &steps);
    task.Start();
    // With frames of 0.1 s the first 0.3 s delay ends in the third frame. The second starts there
    // and ends in the sixth.
    Frame();
    Frame();
    EXPECT_EQ(steps, 0);
    Frame();
    EXPECT_EQ(steps, 1);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(task.IsDone());
}

TEST_F(TaskTest, DestroyingAWaitingTaskWithdrawsItsWait) {
    int steps = 0;
    Completion<std::string> source;
    {
        Task<void> delayed = WaitRealSeconds(0.1, &steps);
        delayed.Start();
        Task<int> reading = ReadNumber(source);
        reading.Start();
        // Only the delay counts as pending here; the task waiting on the completion adds nothing
        // to the queue.
        EXPECT_EQ(MainThread::PendingCount(), 1u);
    }
    EXPECT_EQ(MainThread::PendingCount(), 0u);
    // Half a second passes, well beyond the 0.1 s delay, so a wait left behind would have raised
    // steps.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(source.TrySetResult("1"));  // nobody is waiting any more
    EXPECT_EQ(steps, 0);
}

Task<void> FailAfterADelay() {
    co_await Delay{0.1};
    throw std::runtime_error("spawned step failed");
}

Task<void> CountWhenDone(std::shared_ptr<int> counter) {
    co_await Delay{0.1};
    ++*counter;
}

TEST_F(TaskTest, SpawnedTaskOwnsItselfAndItsFailureComesOutOfDrain) {
    auto counter = std::make_shared<int>(0);
    std::weak_ptr<int> watch = counter;
    engine::Spawn(CountWhenDone(counter));
    // Leaves the coroutine's parameter as the only owner, so the weak pointer shows how long the
    // frame lives.
    counter.reset();
    EXPECT_FALSE(watch.expired());  // the task's frame keeps its parameter
    Frame();
    EXPECT_TRUE(watch.expired());  // the task ended and destroyed itself

    engine::Spawn(FailAfterADelay());
    Time::Advance(0.1f);
    MainThread::Drain();  // resumes the task; it fails and posts its failure
    // The failure was posted during the previous drain, so it is thrown by this one, and once
    // only.
    EXPECT_THROW(MainThread::Drain(), std::runtime_error);
    EXPECT_NO_THROW(MainThread::Drain());
}

TEST_F(TaskTest, DrainRunsPostsFromEveryThreadInOrderAndLeavesNewPostsForTheNextFrame) {
    constexpr int THREADS = 4;
    constexpr int POSTS = 250;
    // Workers only post; the appends run in Drain on the main thread, so the vectors need no lock.
    std::vector<std::vector<int>> seen(THREADS);
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([t, &seen] {
            for (int i = 0; i < POSTS; ++i) MainThread::Post([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    for (auto& worker : workers) worker.join();

    bool lateRan = false;
    MainThread::Post([&] { MainThread::Post([&] { lateRan = true; }); });
    // The batch is 4 * 250 + 1 = 1001 posts. The inner post is queued while the batch runs, so it
    // waits for the next drain.
    EXPECT_EQ(MainThread::Drain(), static_cast<std::size_t>(THREADS * POSTS + 1));
    EXPECT_FALSE(lateRan);
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(POSTS));
        for (int i = 0; i < POSTS; ++i) ASSERT_EQ(seen[t][i], i);
    }
    MainThread::Drain();
    EXPECT_TRUE(lateRan);
}

TEST_F(TaskTest, FailingPostDoesNotStopTheRestOfTheBatch) {
    bool after = false;
    MainThread::Post([] { throw std::runtime_error("posted work failed"); });
    MainThread::Post([&] { after = true; });
    // Drain finishes the batch before it throws, so the second post has already run.
    EXPECT_THROW(MainThread::Drain(), std::runtime_error);
    EXPECT_TRUE(after);
}

}  // namespace
