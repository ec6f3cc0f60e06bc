/*
 * Runs whole frames of the application loop without a window and checks what happens in which
 * order, how the clocks advance and when a run ends. Most observations come from hooks that the
 * tests attach to frame phases, or from components that write to a log. The fixture supplies one
 * headless application; tests that need their own frame time, limit or backend build a further
 * Application, and the static accessors then reach that one's systems.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CallbackRecorder.h"
#include "HeadlessApp.h"
#include "engine/async/MainThread.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using test::CallbackLog;
using test::CallbackRecorder;

// The log is taken by value because a coroutine keeps its parameters in its own frame: the shared
// pointer stays valid across every suspension. The loop never returns; it adds one entry each time
// it is resumed.
Routine LogEveryFrame(std::shared_ptr<CallbackLog> log) {
    for (;;) {
        log->push_back("routine");
        co_await NextFrame{};
    }
}

class ApplicationLoop : public test::HeadlessAppTest {
protected:
    std::shared_ptr<CallbackLog> log = std::make_shared<CallbackLog>();
};

// Each phase gets a hook that logs the phase's name, and the expected list shows the hook coming
// after the phase's own work: "A.Update" stands before "Update". The object destroys itself in
// Update and still gets its LateUpdate, since the removal waits for the Destruction phase. The
// scene asked for in the same callback is there once the frame is over.
TEST_F(ApplicationLoop, PhasesRunInTheirFixedOrder) {
    for (std::size_t i = 0; i < FRAME_PHASE_COUNT; ++i) {
        const auto phase = static_cast<FramePhase>(i);
        app.App().AddPhaseHook(phase, [this, phase] { log->push_back(std::string(FramePhaseName(phase))); });
    }
    std::int64_t presentedWhileDrawing = -1;
    app.App().AddPhaseHook(FramePhase::Render, [&] { presentedWhileDrawing = app.Backend().PresentedFrames(); });
    SceneManager::Instance().RegisterScene("Next", [](Scene&) {});
    SceneObject& object = SceneObject::Create("Object");
    auto& recorder = object.AddComponent<CallbackRecorder>(log, "A");
    recorder.onUpdate = [&object] {
        Destroy(object);
        SceneManager::Instance().LoadScene("Next", LoadSceneMode::Additive);
    };
    RoutineScheduler::Instance().Start(nullptr, LogEveryFrame(log));
    MainThread::Post([this] { log->push_back("posted"); });
    float tweened = 0.0f;
    tween::To([&tweened] { return tweened; },
              [this, &tweened](float v) {
                  tweened = v;
                  log->push_back("tween");
              },
              1.0f, 10.0f);
    // Drops whatever the setup logged, so that the list compared below holds this one frame only.
    log->clear();

    app.RunFrames(1);
    EXPECT_THAT(*log,
                ::testing::ElementsAre("PollInput", "A.Start", "A.Update", "Update", "routine", "Routines", "tween",
                                       "Tweens", "A.LateUpdate", "LateUpdate", "A.OnDisable", "A.OnDestroy",
                                       "Destruction", "posted", "MainThreadPosts", "SceneLoads", "Render"));
    EXPECT_NE(SceneManager::Instance().GetSceneByName("Next"), nullptr);
    EXPECT_EQ(app.Backend().PresentedFrames(), 1);
    EXPECT_EQ(presentedWhileDrawing, 0);  // drawing comes before the frame is shown
}

// One press is fed and no release. The first update sees the press, the second does not, and the
// pointer still counts as held afterwards.
TEST_F(ApplicationLoop, InputFedBeforeAFrameIsThatFramesStateInTheUpdates) {
    struct PressReader : Component {
        std::vector<bool> downs;

    protected:
        void Update() override { downs.push_back(Input::PointerDown()); }
    };
    auto& reader = SceneObject::Create("Reader").AddComponent<PressReader>();
    Input::FeedPointerDown({10, 20});
    app.RunFrames(2);
    EXPECT_THAT(reader.downs, ::testing::ElementsAre(true, false));
    EXPECT_TRUE(Input::PointerHeld());
}

// Three frames of 0.5 s give 1.5 s of game time. Two more at time scale 0 add nothing to it, while
// real time reaches 5 x 0.5 = 2.5 s.
TEST_F(ApplicationLoop, AFixedFrameTimeAdvancesTheClocksExactly) {
    ApplicationSettings settings;
    settings.fixedDeltaTime = 0.5f;
    Application halfSecond(std::make_unique<HeadlessBackend>(), settings);
    for (int i = 0; i < 3; ++i) halfSecond.RunFrame();
    EXPECT_DOUBLE_EQ(Time::GameTime(), 1.5);
    EXPECT_EQ(Time::FrameCount(), 3);

    // Game time stands still at time scale 0; real time goes on.
    Time::SetTimeScale(0.0f);
    halfSecond.RunFrame();
    halfSecond.RunFrame();
    EXPECT_DOUBLE_EQ(Time::GameTime(), 1.5);
    EXPECT_DOUBLE_EQ(Time::RealTime(), 2.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
}

TEST_F(ApplicationLoop, RunEndsAtTheFrameLimitOrWhenAskedToQuit) {
    ApplicationSettings settings;
    settings.fixedDeltaTime = 0.1f;
    settings.frameLimit = 5;
    Application limited(std::make_unique<HeadlessBackend>(), settings);
    EXPECT_EQ(limited.Run(), 0);
    EXPECT_EQ(limited.FramesRun(), 5);

    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the pointer is moved into the application; the backend object itself stays
    // where it is, so the reference holds as long as the application lives.
    HeadlessBackend& window = *backend;
    settings.frameLimit.reset();
    Application closing(std::move(backend), settings);
    closing.AddPhaseHook(FramePhase::Update, [&closing, &window] {
        // FramesRun() counts finished frames, so 2 is read during the third. The fourth frame's
        // poll is the first to see the request, and that frame is completed: 4 in all.
        if (closing.FramesRun() == 2) window.RequestQuit();
    });
    closing.Run();
    // The frame in which the quit was noticed still completes.
    EXPECT_EQ(closing.FramesRun(), 4);
}

// The backend learns from the loop which frame is the last, instead of asking who runs it.
TEST_F(ApplicationLoop, TheBackendIsToldWhichFrameIsTheLast) {
    struct Recording final : IBackend {
        // Only a reference is kept, so the vector has to outlive the application that owns this
        // backend.
        explicit Recording(std::vector<std::string>& seen) : seen(seen) {}
        bool PollEvents() override { return true; }
        void BeginFrame() override {}
        void EndFrame(const FrameInfo& frame) override {
            seen.push_back(std::string(frame.last ? "last" : "more") + (frame.limited ? " limited" : ""));
        }
        void Present() override {}
        std::string_view Name() const override { return "recording"; }
        std::vector<std::string>& seen;
    };
    std::vector<std::string> seen;
    ApplicationSettings settings;
    settings.fixedDeltaTime = 0.1f;
    settings.frameLimit = 3;
    {
        Application limited(std::make_unique<Recording>(seen), settings);
        limited.Run();
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("more limited", "more limited", "last limited"));

    seen.clear();
    settings.frameLimit.reset();
    Application open(std::make_unique<Recording>(seen), settings);
    open.AddPhaseHook(FramePhase::Update, [&open] {
        // Unlike a quit from the backend, which waits for the next poll, Quit() takes effect in
        // the running frame: asked for during the second frame, it makes that one the last.
        if (open.FramesRun() == 1) open.Quit();
    });
    open.Run();
    EXPECT_THAT(seen, ::testing::ElementsAre("more", "last"));
}

}  // namespace
}  // namespace engine
