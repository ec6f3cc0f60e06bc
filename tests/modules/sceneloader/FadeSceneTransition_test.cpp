// The loading screen: shown at the first progress after it is enabled, fed the overall progress,
// faded out once the loader has nothing left to do, and shown again for the next load.

#include "qmodules/sceneloader/FadeSceneTransition.h"

#include <gtest/gtest.h>

#include "SceneLoaderTestSupport.h"
#include "engine/scene/SceneObject.h"

namespace sceneloadertest {
namespace {

using qmodules::sceneloader::FadeSceneTransition;
using qmodules::sceneloader::FadeSceneTransitionSettings;

class FadeSceneTransitionTest : public SceneLoaderTest {
protected:
    FadeSceneTransitionTest() {
        MakeLoader({Info("A", {"B"})});
        RunUntilIdle();
        FadeSceneTransitionSettings settings;
        settings.fadeSeconds = 0.1f;  // six frames at 60 per second
        transition = &FadeSceneTransition::Create(settings);
    }

    bool FadeShown() const {
        const engine::SceneObject* fade = transition->Object().FindChild(FadeSceneTransition::FADE_NAME);
        return fade != nullptr && fade->ActiveSelf();
    }

    FadeSceneTransition* transition = nullptr;
};

TEST_F(FadeSceneTransitionTest, ShowsAtTheFirstProgressFollowsItAndFadesOutWhenTheLoaderIsDone) {
    EXPECT_FALSE(FadeShown());
    EXPECT_FALSE(transition->IsTransitionShown());

    SceneLoader::LoadScene("A");  // A with B, then the unload of the others
    EXPECT_TRUE(transition->IsTransitionShown());
    EXPECT_TRUE(FadeShown());
    app.RunFrames(6);
    EXPECT_FLOAT_EQ(transition->Opacity(), 1.0f);

    float lastFill = 0.0f;
    while (!SceneLoader::Instance().IsIdle()) {
        app.RunFrames(1);
        EXPECT_GE(transition->BarFill(), lastFill);
        lastFill = transition->BarFill();
        if (!SceneLoader::Instance().IsIdle()) {
            EXPECT_TRUE(transition->IsTransitionShown());
        }
    }
    EXPECT_FALSE(transition->IsTransitionShown());
    app.RunFrames(7);
    EXPECT_FLOAT_EQ(transition->Opacity(), 0.0f);
    EXPECT_FALSE(FadeShown());

    // The next request shows it again.
    SceneLoader::UnloadScene("A");
    EXPECT_TRUE(transition->IsTransitionShown());
    RunUntilIdle();
    app.RunFrames(1);
    EXPECT_FALSE(transition->IsTransitionShown());
}

TEST_F(FadeSceneTransitionTest, ALoneLoadHidesItAtItsCompletion) {
    bool shownAtCompletion = true;
    engine::Connection connection = SceneLoader::OnLoadingComplete().Subscribe(
        [&](const std::string&) { shownAtCompletion = transition->IsTransitionShown(); });
    SceneLoader::LoadScene("C", {}, {}, true, false);
    RunUntilIdle();
    EXPECT_FALSE(shownAtCompletion);
}

TEST_F(FadeSceneTransitionTest, ADisabledTransitionListensToNothing) {
    transition->SetEnabled(false);
    SceneLoader::LoadScene("C", {}, {}, true, false);
    RunUntilIdle();
    EXPECT_FALSE(FadeShown());
    EXPECT_EQ(SceneLoader::OnGeneralSceneLoadProgressUpdate().Count(), 0u);
}

}  // namespace
}  // namespace sceneloadertest
