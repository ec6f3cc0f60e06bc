/*
 * Reads simulated device descriptions from a JSON resource, checks them strictly and applies one
 * of them to Platform. The reading helpers report problems by throwing ProfileError with the place
 * in the document, and LoadDeviceProfiles turns that into a failed LoadResult, so one bad profile
 * fails the whole list. LoadDeviceProfile picks one by name from that list, and ApplyDeviceProfile
 * scales its values to the screen in use.
 */
#include "engine/platform/DeviceProfile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Carries a message that already names the place of the problem. It is thrown by Fail and caught
// in LoadDeviceProfiles.
struct ProfileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can end a function that must return a value, as ReadOrientation does after
// its last comparison.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw ProfileError(where + ": " + message);
}

// Rejects unknown fields so that a misspelt optional one is reported instead of silently keeping
// its default. A newly supported field must be added to the caller's list as well as read.
void CheckFields(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
    if (!object.is_object()) Fail(where, std::string("expected an object, found ") + object.type_name());
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            Fail(where, "unknown field \"" + item.key() + "\"");
        }
    }
}

// The reference points into the parsed document and is valid only as long as that document. A
// field present with null counts as found and fails later at its type check.
const json& Required(const json& object, const std::string& where, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) Fail(where, std::string("missing field \"") + key + "\"");
    return *it;
}

float Number(const json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, std::string("expected a number, found ") + value.type_name());
    return value.get<float>();
}

std::string Text(const json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, std::string("expected a text, found ") + value.type_name());
    return value.get<std::string>();
}

// [x, y, width, height]
PixelRect ReadRect(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 4) Fail(where, "expected [x, y, width, height] in pixels");
    PixelRect rect{Number(value[0], where), Number(value[1], where), Number(value[2], where), Number(value[3], where)};
    if (rect.width < 0.0f || rect.height < 0.0f) Fail(where, "width and height cannot be negative");
    return rect;
}

ScreenOrientation ReadOrientation(const json& value, const std::string& where) {
    const std::string text = Text(value, where);
    if (text == "Portrait") return ScreenOrientation::Portrait;
    if (text == "PortraitUpsideDown") return ScreenOrientation::PortraitUpsideDown;
    if (text == "LandscapeLeft") return ScreenOrientation::LandscapeLeft;
    if (text == "LandscapeRight") return ScreenOrientation::LandscapeRight;
    Fail(where, "expected Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight, found \"" + text + "\"");
}

// Edges may touch the screen's border: on a screen 1170 wide, x = 0 with width 1170 is inside, and
// x = 1 with the same width is not.
bool Inside(const PixelRect& rect, Vec2Int screen) {
    return rect.x >= 0.0f && rect.y >= 0.0f && rect.x + rect.width <= static_cast<float>(screen.x) &&
           rect.y + rect.height <= static_cast<float>(screen.y);
}

DeviceCutout ReadCutout(const json& value, const std::string& where, Vec2Int screen) {
    CheckFields(value, where, {"rect", "radius", "color"});
    DeviceCutout cutout;
    cutout.rect = ReadRect(Required(value, where, "rect"), where + ".rect");
    if (!Inside(cutout.rect, screen)) Fail(where + ".rect", "lies outside the screen");
    // A negative radius is raised to 0 instead of being reported.
    if (value.contains("radius")) cutout.radius = std::max(Number(value["radius"], where + ".radius"), 0.0f);
    if (value.contains("color")) {
        const json& c = value["color"];
        if (!c.is_array() || (c.size() != 3 && c.size() != 4))
            Fail(where + ".color", "expected [r, g, b(, a)] in 0..1");
        cutout.color = {Number(c[0], where), Number(c[1], where), Number(c[2], where),
                        c.size() == 4 ? Number(c[3], where) : 1.0f};
    }
    return cutout;
}

// Reads the fields in an order that later checks depend on: the name first, so messages can quote
// it, and the screen size before the safe area and the cutouts, which must lie inside it.
DeviceProfile ReadProfile(const json& value, const std::string& where) {
    CheckFields(value, where,
                {"name", "description", "platformName", "screenSize", "dpi", "orientation", "safeArea", "windowScale",
                 "rotated", "cutouts"});
    DeviceProfile profile;
    profile.name = Text(Required(value, where, "name"), where + ".name");
    // From here on messages name both the position and the profile, such as "profiles[2]
    // 'Phone'.dpi", which is easier to find in a long list than an index alone.
    const std::string at = where + " '" + profile.name + "'";
    if (profile.name.empty()) Fail(where + ".name", "cannot be empty");
    if (value.contains("description")) profile.description = Text(value["description"], at + ".description");
    if (value.contains("platformName")) profile.platformName = Text(value["platformName"], at + ".platformName");

    const json& size = Required(value, at, "screenSize");
    // The tests run left to right, so the elements are read only once there are two and both are
    // integers; 1170.0 is refused. Comparing as long long catches values above 100000 before the
    // conversion to int below could cut them.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
        size[0].get<long long>() <= 0 || size[1].get<long long>() <= 0 || size[0].get<long long>() > 100000 ||
        size[1].get<long long>() > 100000) {
        Fail(at + ".screenSize", "expected [width, height] in whole pixels above 0");
    }
    profile.screenSize = {size[0].get<int>(), size[1].get<int>()};

    profile.dpi = Number(Required(value, at, "dpi"), at + ".dpi");
    if (!(profile.dpi > 0.0f)) Fail(at + ".dpi", "must be above 0");
    profile.orientation = ReadOrientation(Required(value, at, "orientation"), at + ".orientation");
    profile.safeArea = ReadRect(Required(value, at, "safeArea"), at + ".safeArea");
    if (!Inside(profile.safeArea, profile.screenSize)) Fail(at + ".safeArea", "lies outside the screen");
    if (value.contains("windowScale")) {
        profile.windowScale = Number(value["windowScale"], at + ".windowScale");
        if (!(profile.windowScale > 0.0f && profile.windowScale <= 4.0f)) {
            Fail(at + ".windowScale", "must be above 0 and at most 4");
        }
    }
    if (value.contains("rotated")) profile.rotated = Text(value["rotated"], at + ".rotated");
    if (value.contains("cutouts")) {
        const json& cutouts = value["cutouts"];
        if (!cutouts.is_array()) Fail(at + ".cutouts", "expected a list");
        for (std::size_t i = 0; i < cutouts.size(); ++i) {
            profile.cutouts.push_back(
                ReadCutout(cutouts[i], at + ".cutouts[" + std::to_string(i) + "]", profile.screenSize));
        }
    }
    return profile;
}

}  // namespace

// Off screen the profile's full size is used. Otherwise each side is scaled, rounded and kept at 1
// or more: 1170 x 2532 at a windowScale of 0.25 gives 292.5 and 633, hence 293 x 633.
Vec2Int DeviceProfile::WindowSize(bool offscreen) const {
    if (offscreen) return screenSize;
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(screenSize.x) * windowScale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(screenSize.y) * windowScale)))};
}

LoadResult<std::vector<DeviceProfile>> LoadDeviceProfiles(std::string_view resourcePath) {
    using Result = LoadResult<std::vector<DeviceProfile>>;
    const std::string where = "device profiles '" + std::string(resourcePath) + "'";
    std::string error;
    const auto document = Resources::LoadJson(resourcePath, &error);
    if (!document) return Result::Fail("device profiles: " + error);
    try {
        CheckFields(*document, where, {"about", "profiles"});
        const json& list = Required(*document, where, "profiles");
        if (!list.is_array()) Fail(where + ", profiles", "expected a list");
        std::vector<DeviceProfile> profiles;
        std::unordered_set<std::string> names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            DeviceProfile profile = ReadProfile(list[i], where + ", profiles[" + std::to_string(i) + "]");
            // Names must be unique because LoadDeviceProfile and the rotated field refer to
            // profiles by name; insert reports false in `second` for a repeated one.
            if (!names.insert(profile.name).second) Fail(where, "two profiles are called '" + profile.name + "'");
            profiles.push_back(std::move(profile));
        }
        // A second pass, since a profile may name a rotated partner that comes later in the list.
        // All names are known only once the first loop has ended.
        for (const DeviceProfile& profile : profiles) {
            if (!profile.rotated.empty() && !names.contains(profile.rotated)) {
                Fail(where + ", '" + profile.name + "'.rotated", "no profile is called '" + profile.rotated + "'");
            }
        }
        return Result::Ok(std::move(profiles));
    } catch (const ProfileError& e) {
        return Result::Fail(e.what());
    } catch (const json::exception& e) {
        // The JSON library's own errors do not say which resource was being read, so the place is
        // added here; a ProfileError already has it.
        return Result::Fail(where + ": " + e.what());
    }
}

// The name must match exactly, including case. The names passed over are gathered on the way, so
// an unknown device is answered with the full list of choices.
LoadResult<DeviceProfile> LoadDeviceProfile(std::string_view name, std::string_view resourcePath) {
    auto profiles = LoadDeviceProfiles(resourcePath);
    if (!profiles) return LoadResult<DeviceProfile>::Fail(profiles.Error());
    std::string known;
    for (const DeviceProfile& profile : *profiles) {
        if (profile.name == name) return LoadResult<DeviceProfile>::Ok(profile);
        known += (known.empty() ? "" : ", ") + profile.name;
    }
    return LoadResult<DeviceProfile>::Fail("unknown device '" + std::string(name) +
                                           "'; the profiles are: " + (known.empty() ? "none" : known));
}

// Makes Platform report the profile's device at the size of the real window. For a 1000 x 2000
// profile with 400 dpi and the safe area {0, 100, 1000, 1800}, a 500 x 1000 screen gives factors
// of 0.5, the safe area {0, 50, 500, 900} and 200 dpi. The profile's screen size must not be zero,
// as it is the divisor; ReadProfile ensures that for loaded profiles.
void ApplyDeviceProfile(const DeviceProfile& profile, Vec2Int screen) {
    // A screen without an area stands for the profile's own size, which makes both factors 1.
    if (screen.x <= 0 || screen.y <= 0) screen = profile.screenSize;
    const float sx = static_cast<float>(screen.x) / static_cast<float>(profile.screenSize.x);
    const float sy = static_cast<float>(screen.y) / static_cast<float>(profile.screenSize.y);
    Platform::SetScreenSize(screen);
    Platform::SetOrientation(profile.orientation);
    Platform::SetSafeArea(PixelRect{profile.safeArea.x * sx, profile.safeArea.y * sy, profile.safeArea.width * sx,
                                    profile.safeArea.height * sy});
    // Rounding the window or resizing it can make the two factors differ, so their geometric mean
    // is used: 1 and 0.25 give 0.5.
    Platform::SetDpi(profile.dpi * std::sqrt(sx * sy));
    Platform::SetPlatformName(profile.platformName);
}

}  // namespace engine
