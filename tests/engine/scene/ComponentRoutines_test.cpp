/*
 * Drives coroutines owned by components through a headless app and checks how long they live. A
 * component starts its endless routine from Start, so a frame has to run before the shared
 * scheduler knows of it. The tests then disable, destroy or deactivate the owner and read the
 * scheduler's running count, which must fall back to zero.
 */
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Counts frames in a routine started when it starts.
struct Ticker : Component {
    int ticks = 0;
    bool deactivateOwnObject = false;

protected:
    void Start() override { StartRoutine(Run()); }

private:
    Routine Run() {
        for (;;) {
            ++ticks;
            // The call does not cut the body short: the routine runs on to the wait below and ends
            // there, which is why the count stays at 1.
            if (deactivateOwnObject) Object().SetActive(false);
            co_await NextFrame{};
        }
    }
};

class ComponentRoutines : public test::HeadlessAppTest {
protected:
    RoutineScheduler& scheduler = RoutineScheduler::Instance();
};

TEST_F(ComponentRoutines, RoutinesEndWhenTheirComponentIsDisabledOrDestroyed) {
    SceneObject& object = SceneObject::Create("Ticking");
    auto& ticker = object.AddComponent<Ticker>();
    app.RunFrames(3);
    // Three frames give three ticks, so the first pass through the loop belongs to the same frame
    // as Start.
    EXPECT_EQ(ticker.ticks, 3);
    EXPECT_EQ(scheduler.RunningCount(), 1u);

    ticker.SetEnabled(false);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    ticker.SetEnabled(true);  // Start does not run again, so neither does the routine
    app.RunFrames(2);
    EXPECT_EQ(ticker.ticks, 3);

    SceneObject& other = SceneObject::Create("Other");
    other.AddComponent<Ticker>();
    app.RunFrames(1);
    // The first ticker still exists but its routine has ended, so the one counted here belongs to
    // the new object.
    EXPECT_EQ(scheduler.RunningCount(), 1u);
    Destroy(other);
    app.RunFrames(1);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(ComponentRoutines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsWait) {
    SceneObject& object = SceneObject::Create("Ticking");
    auto& ticker = object.AddComponent<Ticker>();
    ticker.deactivateOwnObject = true;
    app.RunFrames(3);
    EXPECT_EQ(ticker.ticks, 1);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(ComponentRoutines, AComponentThatIsNotRunningStartsNoRoutine) {
    struct Idle : Component {};
    SceneObject& object = SceneObject::Create("Idle");
    auto& idle = object.AddComponent<Idle>();
    idle.SetEnabled(false);
    auto forever = []() -> Routine {
        for (;;) co_await NextFrame{};
    };
    EXPECT_TRUE(idle.StartRoutine(forever()).IsNone());
    // Enabled again so that the inactive object is the sole reason for the second refusal.
    idle.SetEnabled(true);
    object.SetActive(false);
    EXPECT_TRUE(idle.StartRoutine(forever()).IsNone());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
