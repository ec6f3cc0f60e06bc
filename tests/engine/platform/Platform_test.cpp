/*
 * Checks which web addresses are handed to the browser, how the device identifier is made and
 * kept, and how the screen values depend on one another. Platform is used through static calls, so
 * what one line sets the next lines read. The identifier lives in StoredSettings, which is why
 * that test closes, reopens and overwrites the store between reads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/platform/Platform.h"
#include "engine/storage/StoredSettings.h"

namespace engine {
namespace {

class PlatformTest : public test::HeadlessAppTest {};

TEST_F(PlatformTest, OnlyWebAddressesWithAHostReachTheBrowser) {
    std::vector<std::string> opened;
    // Records addresses instead of launching a browser. It reports success each time, so a false
    // from OpenURL comes from the address check.
    Platform::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string_view url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/terms?lang=en#top", true},
        {"https://user@example.com:8080/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path-only", false},
        {"https://:443/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url));
        // The question and the action have to agree on each address.
        EXPECT_EQ(Platform::IsOpenableUrl(c.url), c.accepted);
        EXPECT_EQ(Platform::OpenURL(c.url), c.accepted);
    }
    // Passed on unchanged, one address per call.
    EXPECT_THAT(opened,
                ::testing::ElementsAre("https://example.com/privacy", "http://example.com",
                                       "HTTPS://Example.com/terms?lang=en#top", "https://user@example.com:8080/x"));
}

TEST_F(PlatformTest, DeviceIdentifierIsMadeOnceAndKeptInStoredSettings) {
    const std::string id = Platform::DeviceIdentifier();
    // The form of a random UUID: the third group starts with version 4, the fourth with 8, 9, a or
    // b.
    EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_EQ(Platform::DeviceIdentifier(), id);

    // Saved: a new process (a reopened store) finds the same identifier.
    StoredSettings::Default().Close();
    ASSERT_TRUE(StoredSettings::Default().Open(app.DataDir()));
    EXPECT_EQ(Platform::DeviceIdentifier(), id);

    // A blank stored value is not an identifier.
    StoredSettings::Default().SetString(Platform::DEVICE_ID_KEY, "  ");
    const std::string replaced = Platform::DeviceIdentifier();
    EXPECT_NE(replaced, id);
    EXPECT_EQ(StoredSettings::Default().GetString(Platform::DEVICE_ID_KEY), replaced);
}

TEST_F(PlatformTest, ScreenValuesHaveDesktopDefaultsAndFollowTheScreen) {
    EXPECT_EQ(Platform::ScreenSize(), (Vec2Int{1080, 1920}));
    EXPECT_EQ(Platform::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{0, 0, 1080, 1920}));

    Platform::SetScreenSize({1920, 1080});
    // With no orientation set, it follows the shape: wider than tall gives LandscapeLeft. The safe
    // area likewise covers the whole new screen.
    EXPECT_EQ(Platform::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{0, 0, 1920, 1080}));

    // A phone profile sets its own.
    Platform::SetScreenSize({1080, 2340});
    Platform::SetSafeArea(PixelRect{0, 63, 1080, 2187});
    // The size alone could not give this orientation, so reading it back shows that a set value
    // wins over the derived one.
    Platform::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{0, 63, 1080, 2187}));
    EXPECT_EQ(Platform::Orientation(), ScreenOrientation::PortraitUpsideDown);

    // Drops the set safe area and orientation along with the size.
    Platform::Reset();
    EXPECT_EQ(Platform::ScreenSize(), (Vec2Int{1080, 1920}));
    EXPECT_EQ(Platform::PlatformName(), "Linux");
    EXPECT_FALSE(Platform::ApplicationVersion().empty());
}

}  // namespace
}  // namespace engine
