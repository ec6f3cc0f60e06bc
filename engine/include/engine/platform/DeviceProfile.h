#pragma once
// Phones the desktop build can pretend to be (--device NAME), read from resources/Devices.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LoadResult.h"
#include "engine/math/Vec.h"
#include "engine/platform/Platform.h"

namespace engine {

/// Something on the phone's screen that covers the picture: a notch, a camera hole, the gesture
/// bar. Pixels from the bottom-left, like the safe area.
struct DeviceCutout {
    PixelRect rect;
    float radius = 0.0f;
    Color color = Color::Black();
};

/// One phone in one orientation: what `Platform` reports while the game pretends to be it.
struct DeviceProfile {
    std::string name;
    std::string description;
    std::string platformName = "Android";
    /// The phone's screen in pixels.
    Vec2Int screenSize;
    float dpi = 0.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    /// Pixels from the bottom-left.
    PixelRect safeArea;
    /// A desktop window is the screen times this (a phone's pixels rarely fit on a monitor);
    /// an off-screen picture is taken at the phone's full size.
    float windowScale = 0.5f;
    /// The profile of the same phone turned a quarter, if there is one.
    std::string rotated;
    std::vector<DeviceCutout> cutouts;

    /// The size of the picture to open for this phone: scaled for a window, whole off-screen.
    Vec2Int WindowSize(bool offscreen) const;
};

/// The resource that lists the profiles.
inline constexpr std::string_view DEVICE_PROFILES_RESOURCE = "Devices/Profiles";

/// Every profile in the resource, checked: sizes, dpi and scale positive, a safe area inside
/// the screen, known orientations, unique names, and rotations that name a profile. Any problem
/// is an error naming the resource, the profile and the field; unknown fields are problems too.
LoadResult<std::vector<DeviceProfile>> LoadDeviceProfiles(std::string_view resourcePath = DEVICE_PROFILES_RESOURCE);

/// The profile called `name`; an unknown name gets an error that lists the known ones.
LoadResult<DeviceProfile> LoadDeviceProfile(std::string_view name,
                                            std::string_view resourcePath = DEVICE_PROFILES_RESOURCE);

/// Makes `Platform` report the phone on a picture of `screen` pixels: that screen size, the
/// phone's orientation and platform name, and its safe area and dpi scaled from the phone's
/// pixels to the picture's (a half-size window has half the insets and half the dpi).
void ApplyDeviceProfile(const DeviceProfile& profile, Vec2Int screen);

}  // namespace engine
