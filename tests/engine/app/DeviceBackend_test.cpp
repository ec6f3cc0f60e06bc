/*
 * Plays a game on a simulated phone: a device profile is wrapped around another backend, and the
 * tests check what Platform then reports and what is drawn. The wrapper sits between the
 * application and the real backend, so its effects show only after a frame has run, apart from a
 * direct call to Rotate(). The first tests wrap the headless backend; the last one wraps the SDL
 * backend off screen and reads the picture back from its screenshot.
 */
#include "engine/app/DeviceBackend.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "PngImage.h"
#include "TempDir.h"
#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Holds the application so that the backend inside it lives as long as the test needs it, or until
// the test ends it early.
class DeviceBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        Resources::LocateDefaultRoot();
    }
    void TearDown() override {
        ResetEngineState();
        app.reset();
    }

    // Wraps the backend, hands it to a new application and returns the wrapper. The application
    // owns the wrapper, so the reference is good only until app is reset.
    DeviceBackend& Run(std::unique_ptr<IBackend> inner, const char* name) {
        auto profile = LoadDeviceProfile(name);
        EXPECT_TRUE(profile) << profile.Error();
        auto wrapped = WithDeviceProfile(std::move(inner), *profile);
        // The wrapper comes back as a plain IBackend; the cast gives access to Profile() and
        // Rotate().
        auto* device = static_cast<DeviceBackend*>(wrapped.get());
        ApplicationSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        app = std::make_unique<Application>(std::move(wrapped), settings);
        return *device;
    }

    std::unique_ptr<Application> app;
};

// The safe area starts at 102 and is 2289 high, which leaves 2532 - 102 - 2289 = 141 pixels at the
// other end of the screen. The wrapper keeps the name of the backend inside it.
TEST_F(DeviceBackendTest, WithoutAWindowTheGameSeesThePhonesOwnScreen) {
    DeviceBackend& device = Run(std::make_unique<HeadlessBackend>(), "phone-notch");
    app->RunFrame();
    EXPECT_EQ(Platform::ScreenSize(), (Vec2Int{1170, 2532}));
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{0, 102, 1170, 2289}));
    EXPECT_EQ(Platform::Orientation(), ScreenOrientation::Portrait);

    // Whatever else writes to Platform, the next frame reports the phone again.
    Platform::SetScreenSize({640, 480});
    app->RunFrame();
    EXPECT_EQ(Platform::ScreenSize(), (Vec2Int{1170, 2532}));
    EXPECT_EQ(device.Name(), "headless");
}

// Turning swaps the screen's sides and brings a safe area of its own: 141 is kept free at both
// ends of the long side (141 + 2250 + 141 = 2532) and 63 at one long edge (63 + 1107 = 1170).
TEST_F(DeviceBackendTest, TheRotateKeyTurnsThePhoneOnTheNextFrame) {
    DeviceBackend& device = Run(std::make_unique<HeadlessBackend>(), "phone-notch");
    app->RunFrame();
    Input::FeedKey(DeviceBackend::ROTATE_KEY);
    app->RunFrame();  // the press lands in this frame's input
    EXPECT_EQ(Platform::Orientation(), ScreenOrientation::Portrait);
    app->RunFrame();  // and turns the phone before the next one
    EXPECT_EQ(device.Profile().name, "phone-notch-landscape");
    EXPECT_EQ(Platform::ScreenSize(), (Vec2Int{2532, 1170}));
    EXPECT_EQ(Platform::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{141, 63, 2250, 1107}));
    // Held down, it does not keep turning.
    app->RunFrame();
    EXPECT_EQ(device.Profile().name, "phone-notch-landscape");

    // A direct call turns the phone back at once, with no frame in between.
    EXPECT_TRUE(device.Rotate());
    EXPECT_EQ(Platform::Orientation(), ScreenOrientation::Portrait);
}

TEST_F(DeviceBackendTest, OffScreenThePictureIsThePhonesSizeWithItsCutoutsDrawn) {
    const auto profile = LoadDeviceProfile("phone-punch-hole");
    ASSERT_TRUE(profile);
    SdlBackendSettings settings;
    settings.renderer.offscreen = true;
    // The surface is given the size the profile asks for, and the screenshot is expected to be
    // exactly 1080 x 2340.
    settings.renderer.size = profile->WindowSize(true);
    settings.paceFrames = false;
    const engine::test::TempDir shotDir;
    const std::filesystem::path shot = shotDir.Path() / "device_backend.png";
    settings.screenshot = shot;
    std::string error;
    auto window = SdlBackend::Create(settings, &error);
    // Not every machine can render off screen; that skips the test and is not counted as a
    // failure.
    if (!window) GTEST_SKIP() << "no off-screen renderer: " << error;
    Run(std::move(window), "phone-punch-hole");
    auto& camera = SceneManager::Instance().ActiveScene()->CreateObject("Camera");
    camera.AddComponent<Camera>().SetBackgroundColor(Color::FromRgb(0xFFF6E9));
    app->RunFrame();
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{0, 63, 1080, 2187}));
    app.reset();  // the run's end writes the screenshot

    const auto image = test_support::LoadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 2340);
    // The camera hole (centre 540, 36 from the top) is black; beside it the cream background shows.
    const Rgba8 hole = image->At(540, 36);
    EXPECT_LT(hole.r, 20);
    const Rgba8 beside = image->At(300, 36);
    // The background's red is 0xFF. The limits here and for the hole leave room for smoothing at
    // edges, yet are far enough apart that neither can pass for the other.
    EXPECT_GT(beside.r, 240);
    // The gesture bar, 31 pixels above the bottom edge, is dark.
    EXPECT_LT(image->At(540, 2340 - 31).r, 60);
}

}  // namespace
}  // namespace engine
