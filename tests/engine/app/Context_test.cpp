// The engine context: each one holds its own systems, the current one is what the static
// accessors reach, and ending one tears its scenes down while its systems still stand.

#include "engine/app/Context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ApplicationEvents.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Reaches the systems through the static accessors when it is destroyed, as game code does.
class ReachesTheEngine : public Component {
public:
    // Keeps a reference to the test's list, which therefore has to be declared before the context
    // whose teardown writes to it.
    explicit ReachesTheEngine(Calls& calls) : m_calls(calls) {}
    void OnDestroy() override {
        // "kept" is registered in the dying context only, so finding it proves two things: its
        // templates still exist, and the static accessor still leads to that context.
        const bool templatesStand = TemplateRegistry::Instance().Find("kept").has_value();
        m_calls.push_back(templatesStand ? "destroyed, templates still there" : "destroyed, templates gone");
    }

private:
    Calls& m_calls;
};

// A system that reports its own end, which makes the order of destruction visible in the list.
struct Parked {
    Parked(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
    ~Parked() { calls.push_back(name + " ended"); }
    Calls& calls;
    std::string name;
};
// Systems are looked up by type, so the second one gets a type of its own to stand beside the
// first.
struct ParkedLater : Parked {
    using Parked::Parked;
};

TEST(Context, EachContextHasItsOwnSystemsAndTheCurrentOneIsWhatAccessorsReach) {
    Context& outer = Context::Current();
    {
        Context own;
        EXPECT_NE(&own.Scenes(), &outer.Scenes());
        // Declared after the context, so it ends first: the outer context is current again before
        // this one is destroyed.
        Context::Scope current(own);
        EXPECT_EQ(&Context::Current(), &own);
        EXPECT_EQ(&SceneManager::Instance(), &own.Scenes());
        TemplateRegistry::Instance().Register("only here", [](SceneObject&) {});
        EXPECT_TRUE(own.Templates().Find("only here"));
        EXPECT_FALSE(outer.Templates().Find("only here"));
    }
    EXPECT_EQ(&Context::Current(), &outer);
}

// The scene's component goes first, while the registry it asks still stands; then the parked
// systems go in reverse order of their creation. The scope has already ended when the context's
// destructor runs, so for the component to find "kept" through the static accessor, the context
// has to be current during its own teardown.
TEST(Context, EndingOneTearsTheScenesDownFirstThenTheParkedSystemsNewestFirst) {
    Calls calls;
    {
        Context own;
        Context::Scope current(own);
        own.Templates().Register("kept", [](SceneObject&) {});
        own.Scenes().ActiveScene()->CreateObject("Holder").AddComponent<ReachesTheEngine>(calls);
        own.Emplace<Parked>(calls, "first");
        own.Emplace<ParkedLater>(calls, "second");
        own.Emplace<int>(3);
        EXPECT_EQ(*own.Find<int>(), 3);
        // A type that was never parked gives a null pointer, not a default value.
        EXPECT_EQ(own.Find<double>(), nullptr);
    }
    const Calls expected = {"destroyed, templates still there", "second ended", "first ended"};
    EXPECT_EQ(calls, expected);
}

// No scope is opened here: constructing the application is enough to make its context current, and
// destroying it brings the former one back with its registrations intact.
TEST(Context, AnApplicationOwnsAFreshContextThatIsCurrentWhileItLives) {
    Context& before = Context::Current();
    TemplateRegistry::Instance().Register("before the application", [](SceneObject&) {});
    {
        Application app(std::make_unique<HeadlessBackend>());
        EXPECT_EQ(&Context::Current(), &app.GetContext());
        EXPECT_FALSE(TemplateRegistry::Instance().Find("before the application"));
    }
    EXPECT_EQ(&Context::Current(), &before);
    EXPECT_TRUE(TemplateRegistry::Instance().Find("before the application"));
    // This registration went into the context that outlives the test, so it is taken out again for
    // the tests that follow.
    TemplateRegistry::Instance().Clear();
}

// Input, the clock, the device, the application's notifications and the cameras are each
// context's own; a renewal starts them all again but keeps the window's text measurer.
TEST(Context, TheSmallerSystemsAreTheContextsOwnAndARenewalStartsThemAgain) {
    // Remembered from the outer context, to show at the end that nothing done in the inner one
    // reached it.
    const Vec2Int outerScreen = Platform::ScreenSize();
    const std::int64_t outerFrames = Time::FrameCount();
    ui::EstimatedTextMeasurer windowFonts;
    Context own;
    {
        // Everything up to the end of this block goes through static accessors and so lands in the
        // inner context. Each system is first moved off its starting state, since a renewal could
        // not be told from doing nothing otherwise.
        Context::Scope current(own);
        Input::FeedPointerDown({10, 20});
        Input::BeginFrame();
        Time::SetTimeScale(0.5f);
        Time::Advance(0.1f);
        Platform::SetScreenSize({640, 480});
        ApplicationEvents::ReportPaused(true);
        int pauses = 0;
        // The callback refers to a local counter. After the renewal the connection is dead, so the
        // second pause report must leave the counter at 0.
        auto connection = ApplicationEvents::ApplicationPaused().Subscribe([&](bool) { ++pauses; });
        auto& camera = SceneManager::Instance().ActiveScene()->CreateObject("Camera").AddComponent<Camera>();
        ui::SetTextMeasurer(&windowFonts);
        EXPECT_TRUE(Input::PointerHeld());
        EXPECT_EQ(Camera::Main(), &camera);

        ResetEngineState();
        EXPECT_FALSE(Input::PointerHeld());
        EXPECT_EQ(Input::QueuedEventCount(), 0u);
        EXPECT_EQ(Time::FrameCount(), 0);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_EQ(Platform::ScreenSize(), (Vec2Int{1080, 1920}));
        EXPECT_FALSE(ApplicationEvents::IsPaused());
        EXPECT_EQ(Camera::Main(), nullptr);
        EXPECT_FALSE(connection.Connected()) << "the old notifications ended with the old state";
        ApplicationEvents::ReportPaused(true);
        EXPECT_EQ(pauses, 0);
        EXPECT_EQ(&ui::GetTextMeasurer(), &windowFonts) << "the window that set it outlives a renewal";
        // Takes the address of the local measurer out again before that object ends.
        ui::SetTextMeasurer(nullptr);
    }
    // The scope is over, so these calls read the outer context: its screen, its frame count and
    // its untouched pointer.
    EXPECT_EQ(Platform::ScreenSize(), outerScreen);
    EXPECT_EQ(Time::FrameCount(), outerFrames);
    EXPECT_FALSE(Input::PointerHeld());
}

}  // namespace
}  // namespace engine
