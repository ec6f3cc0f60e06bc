/*
 * Loads phone profiles through the resource root and checks how they pair up, what Platform
 * reports once one is applied, and how bad files are refused. The first three tests read the
 * packaged profiles, while the last points the root at a temporary directory and writes its own
 * Devices/Profiles.json there. ApplyDeviceProfile passes a profile on to Platform's static state,
 * scaled to the picture size it is given. Both the root and the Platform values are global, so a
 * test that changes the root has to put it back.
 */
#include "engine/platform/DeviceProfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "HeadlessApp.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

class DeviceProfileTest : public test::HeadlessAppTest {};

TEST_F(DeviceProfileTest, ThePackagedPhonesComeInPortraitAndLandscapePairs) {
    const auto profiles = LoadDeviceProfiles();
    ASSERT_TRUE(profiles) << profiles.Error();
    // Two is the least that can hold one portrait and its turned partner.
    ASSERT_GE(profiles->size(), 2u);
    int portraits = 0;
    for (const DeviceProfile& profile : *profiles) {
        SCOPED_TRACE(profile.name);
        ASSERT_FALSE(profile.rotated.empty());
        // The field holds the partner's name. Loading the partner and comparing its own link with
        // this name shows that the pair points both ways, and the two screen sizes must be each
        // other's swap.
        const auto turned = LoadDeviceProfile(profile.rotated);
        ASSERT_TRUE(turned) << turned.Error();
        EXPECT_EQ(turned->rotated, profile.name);
        EXPECT_EQ(turned->screenSize, (Vec2Int{profile.screenSize.y, profile.screenSize.x}));
        // The inset checks below are written for an upright screen. A landscape profile has had
        // its link and size checked by now.
        if (profile.orientation != ScreenOrientation::Portrait) continue;
        ++portraits;
        // Upright, the notch or camera sits above the safe area and the gesture bar below it.
        const float top = static_cast<float>(profile.screenSize.y) - (profile.safeArea.y + profile.safeArea.height);
        // Rectangles count y upwards from the bottom edge. For a 2340 high screen with a safe area
        // at 63 and 2187 high, the top inset is 2340 - (63 + 2187) = 90.
        EXPECT_GT(top, 0.0f);
        EXPECT_GT(profile.safeArea.y, 0.0f);
        ASSERT_FALSE(profile.cutouts.empty());
        // The cutout begins at or above the safe area's upper edge, so it takes nothing from it.
        EXPECT_GE(profile.cutouts[0].rect.y, profile.safeArea.y + profile.safeArea.height);
        // Turned, the notch side of the landscape screen is inset instead.
        EXPECT_GT(turned->safeArea.x, 0.0f);
    }
    // Without this a list with no portrait profile would pass with the inset checks never run.
    EXPECT_GE(portraits, 1);
}

TEST_F(DeviceProfileTest, PlatformReportsThePhoneScaledToThePicture) {
    const auto phone = LoadDeviceProfile("phone-punch-hole");
    ASSERT_TRUE(phone) << phone.Error();

    // The picture is as large as the phone's screen, so the values come through unscaled.
    ApplyDeviceProfile(*phone, phone->screenSize);
    EXPECT_EQ(Platform::ScreenSize(), (Vec2Int{1080, 2340}));
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{0, 63, 1080, 2187}));
    EXPECT_EQ(Platform::Orientation(), ScreenOrientation::Portrait);
    EXPECT_FLOAT_EQ(Platform::Dpi(), 409.0f);
    EXPECT_EQ(Platform::PlatformName(), "Android");

    // A half-size window: half the insets, half the dots per inch.
    ApplyDeviceProfile(*phone, {540, 1170});
    EXPECT_EQ(Platform::ScreenSize(), (Vec2Int{540, 1170}));
    // 63 / 2 = 31.5 and 2187 / 2 = 1093.5: scaled insets keep their fractions and are not rounded
    // to whole pixels.
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{0, 31.5f, 540, 1093.5f}));
    EXPECT_FLOAT_EQ(Platform::Dpi(), 204.5f);

    EXPECT_EQ(phone->WindowSize(true), (Vec2Int{1080, 2340}));
    // The smaller window is 0.4 of the screen on both axes, 1080 to 432 and 2340 to 936, so the
    // shape is kept.
    EXPECT_EQ(phone->WindowSize(false), (Vec2Int{432, 936}));
}

TEST_F(DeviceProfileTest, AnUnknownNameListsTheKnownOnes) {
    const auto unknown = LoadDeviceProfile("phone-with-a-keyboard");
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.Error().find("unknown device 'phone-with-a-keyboard'"), std::string::npos) << unknown.Error();
    EXPECT_NE(unknown.Error().find("phone-notch"), std::string::npos) << unknown.Error();
}

TEST_F(DeviceProfileTest, BrokenProfileFilesAreRefusedWithTheProfileAndTheField) {
    const std::filesystem::path previous = Resources::Root();
    // The clock count makes the name differ from run to run, so a directory left by another run is
    // not picked up.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("daymerge-devices-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(root / "Devices");
    Resources::SetRoot(root);

    // Valid fields shared by most rows, without the braces and without "safeArea", so each row can
    // add the part it breaks.
    const std::string good = R"("name": "p", "screenSize": [100, 200], "dpi": 300, "orientation": "Portrait")";
    struct Case {
        std::string text;
        const char* expected;
    };
    // The first two rows break the file as a whole, the others one thing in a profile. The safe
    // area [0, 10, 100, 200] reaches y 210 on a screen 200 high; the cutout at 90, 190 with size
    // 20 reaches 110 by 210 on a 100 by 200 screen.
    const Case cases[] = {
        {"not json", "device profiles"},
        {R"({"profiles": {}})", "profiles: expected a list"},
        {R"({"profiles": [{)" + good + R"(}]})", "'p': missing field \"safeArea\""},
        {R"({"profiles": [{)" + good + R"(, "safeArea": [0, 10, 100, 200]}]})",
         "'p'.safeArea: lies outside the screen"},
        {R"({"profiles": [{)" + good + R"(, "safeArea": [0, 0, 100, 200], "orientation2": 1}]})",
         "unknown field \"orientation2\""},
        {R"({"profiles": [{"name": "p", "screenSize": [0, 200], "dpi": 1, "orientation": "Portrait", "safeArea": [0, 0, 0, 0]}]})",
         "'p'.screenSize: expected [width, height]"},
        {R"({"profiles": [{"name": "p", "screenSize": [100, 200], "dpi": 1, "orientation": "Sideways", "safeArea": [0, 0, 1, 1]}]})",
         "'p'.orientation: expected Portrait"},
        {R"({"profiles": [{)" + good + R"(, "safeArea": [0, 0, 100, 200], "rotated": "q"}]})",
         "no profile is called 'q'"},
        {R"({"profiles": [{)" + good + R"(, "safeArea": [0, 0, 100, 200]}, {)" + good +
             R"(, "safeArea": [0, 0, 100, 200]}]})",
         "two profiles are called 'p'"},
        {R"({"profiles": [{)" + good + R"(, "safeArea": [0, 0, 100, 200], "cutouts": [{"rect": [90, 190, 20, 20]}]}]})",
         "cutouts[0].rect: lies outside the screen"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load. Opening it again for the next row replaces the old text.
        std::ofstream(root / "Devices" / "Profiles.json") << c.text;
        const auto loaded = LoadDeviceProfile("p");
        ASSERT_FALSE(loaded) << c.text;
        EXPECT_NE(loaded.Error().find(c.expected), std::string::npos) << c.text << "\ngave: " << loaded.Error();
    }

    // The root is pointed back before the directory goes, so it does not name a removed path.
    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
