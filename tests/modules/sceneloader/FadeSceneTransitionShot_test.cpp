// What the player sees of the loading screen: drawn by the window backend (off-screen here), the
// fade covers the screen and the bar shows the load's progress.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "PngImage.h"
#include "TempDir.h"
#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/SdlBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "qmodules/sceneloader/FadeSceneTransition.h"
#include "qmodules/sceneloader/SceneLoader.h"

namespace sceneloadertest {
namespace {

using qmodules::sceneloader::FadeSceneTransition;
using qmodules::sceneloader::FadeSceneTransitionSettings;
using qmodules::sceneloader::SceneLoader;
using qmodules::sceneloader::SceneLoaderSettings;

bool Near(engine::Rgba8 p, engine::Color expected) {
    const auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
    return std::abs(p.r - channel(expected.r)) <= 3 && std::abs(p.g - channel(expected.g)) <= 3 &&
           std::abs(p.b - channel(expected.b)) <= 3;
}

class FadeSceneTransitionShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngineState();
        engine::Resources::LocateDefaultRoot();
        m_shot = m_shotDir.Path() / "scene_transition.png";
    }
    void TearDown() override {
        // The engine state is reset while the application still exists; the application is
        // destroyed after it.
        engine::ResetEngineState();
        app.reset();
    }

    std::unique_ptr<engine::Application> app;
    engine::test::TempDir m_shotDir;
    std::filesystem::path m_shot;
};

TEST_F(FadeSceneTransitionShotTest, TheFadeCoversTheScreenAndTheBarShowsTheProgress) {
    engine::SdlBackendSettings settings;
    settings.renderer.offscreen = true;
    settings.renderer.vsync = false;
    settings.paceFrames = false;
    settings.screenshot = m_shot;
    std::string error;
    auto backend = engine::SdlBackend::Create(settings, &error);
    ASSERT_TRUE(backend) << error;
    // The application takes ownership of the backend below, so this plain pointer is kept to read
    // the report after the run. It is valid only as long as the application keeps the backend.
    engine::SdlBackend* window = backend.get();
    engine::ApplicationSettings appSettings;
    appSettings.fixedDeltaTime = 1.0f / 60.0f;
    // Twelve frames at 1/60 s make 0.2 s, twice the 0.1 s fade set below, so the fade is fully
    // opaque by the last frame.
    appSettings.frameLimit = 12;
    app = std::make_unique<engine::Application>(std::move(backend), appSettings);

    // A dark scene under it, so that the fade shows.
    auto& scenes = engine::SceneManager::Instance();
    auto& camera = scenes.ActiveScene()->CreateObject("Camera");
    camera.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::FromRgb(0x203040));
    scenes.RegisterScene("Town", [](engine::Scene&) {});
    // The load must outlast the frame limit: at 12 frames or fewer it could finish, and the
    // picture would no longer show a part-filled bar.
    scenes.SetOperationFrames(20);
    SceneLoader::CreateInstance(SceneLoaderSettings());
    FadeSceneTransitionSettings looks;
    looks.fadeSeconds = 0.1f;
    FadeSceneTransition::Create(looks);
    SceneLoader::LoadScene("Town", {}, {}, true, false);

    EXPECT_EQ(app->Run(), 0);
    ASSERT_TRUE(window->Report().screenshotWritten) << window->Report().screenshotError;
    auto image = test_support::LoadPng(m_shot);
    ASSERT_TRUE(image);
    const int w = image->width;
    const int h = image->height;
    // Twelve frames into twenty: the bar is a good way along, not yet full.
    const int barY = h - static_cast<int>(0.3f * static_cast<float>(h));
    EXPECT_TRUE(Near(image->At(w / 2, h / 4), looks.color));
    EXPECT_TRUE(Near(image->At(w / 2, h * 3 / 4 + 20), looks.color));
    // With the load around the middle of its twenty frames, the fill has passed a quarter of the
    // width but not three quarters. Changing either frame count can move the fill edge past these
    // sample points.
    EXPECT_TRUE(Near(image->At(w / 4, barY), looks.barFillColor));
    EXPECT_TRUE(Near(image->At(w * 3 / 4, barY), looks.barTrackColor));
}

}  // namespace
}  // namespace sceneloadertest
