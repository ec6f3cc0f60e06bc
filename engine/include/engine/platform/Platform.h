#pragma once
// What the game asks of the device: screen, safe area, identity, the system browser.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// A rectangle of screen pixels measured from the bottom-left corner (x to the right, y up), the
/// way a device reports its safe area.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const PixelRect&) const = default;
};

/// Device queries with desktop defaults. The window backend sets the screen size; a phone
/// profile or a test sets the rest. Main thread only.
class Platform {
public:
    /// Stored-settings key of the device identifier.
    static constexpr std::string_view DEVICE_ID_KEY = "Engine_DeviceIdentifier";

    /// Screen size in pixels (1080 x 1920 until a backend or a test sets it).
    static Vec2Int ScreenSize();
    static void SetScreenSize(Vec2Int size);

    /// The set orientation, else Portrait when the screen is at least as tall as wide, else
    /// LandscapeLeft.
    static ScreenOrientation Orientation();
    static void SetOrientation(std::optional<ScreenOrientation> orientation);

    /// The set safe area, else the whole screen.
    static PixelRect SafeArea();
    static void SetSafeArea(std::optional<PixelRect> safeArea);

    /// Dots per inch of the screen (96 on the desktop).
    static float Dpi();
    static void SetDpi(float dpi);

    static const std::string& ApplicationVersion();
    static void SetApplicationVersion(std::string version);
    static const std::string& ProductName();
    static void SetProductName(std::string name);
    /// "Linux" on the desktop; a phone profile names its own.
    static const std::string& PlatformName();
    static void SetPlatformName(std::string name);

    /// A random identifier made on first use and kept in `StoredSettings::Default()` under
    /// DEVICE_ID_KEY (saved at once), so it stays the same across runs. A blank stored value is
    /// replaced by a new identifier.
    static std::string DeviceIdentifier();

    /// Whether `OpenURL` accepts the text: an absolute http or https address with a host and no
    /// blanks or control characters.
    static bool IsOpenableUrl(std::string_view url);
    /// Opens the address in the system browser (xdg-open, started without a shell, the address
    /// as its only argument). Anything but http and https is refused, so a configured address
    /// cannot open local files or programs. Answers whether the browser was started.
    static bool OpenURL(std::string_view url);
    /// Replaces the system browser (tests, a phone profile); nullptr restores it. Only
    /// addresses that `IsOpenableUrl` accepts reach it.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    /// Back to the desktop defaults.
    static void Reset();
};

}  // namespace engine
