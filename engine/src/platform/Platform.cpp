#include "engine/platform/Platform.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <thread>

#include "app/ContextState.h"
#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredSettings.h"
#include "platform/BrowserPage.h"

extern char** environ;

namespace engine {
namespace {

using State = detail::PlatformState;

State& S() { return Context::Current().State().platform; }

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// 128 random bits in the usual 8-4-4-4-12 form, marked as a random (version 4) UUID.
std::string NewIdentifier() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        int value = nibble(device);
        if (i == 12) value = 4;
        if (i == 16) value = 8 | (value & 3);
        id += HEX[value];
    }
    return id;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The address as it may appear in the log: control characters would let it forge log lines.
std::string Printable(std::string_view text) {
    std::string printable(text.substr(0, 200));
    for (char& c : printable) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return printable;
}

bool LaunchBrowser(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A page opens the address in a new tab of its own browser.
    return detail::BrowserOpenUrl(url.c_str());
#else
    // posix_spawnp is fork and exec without a shell: the address reaches xdg-open as one
    // argument and is never parsed as a command line.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (result != 0) {
        log::Error("cannot open {}: starting xdg-open failed: {}", url, std::strerror(result));
        return false;
    }
    // Reaped on the side so that no zombie stays behind and the frame does not wait.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
#endif
}

}  // namespace

Vec2Int Platform::ScreenSize() { return S().screenSize; }
void Platform::SetScreenSize(Vec2Int size) { S().screenSize = size; }

ScreenOrientation Platform::Orientation() {
    if (S().orientation) return *S().orientation;
    return S().screenSize.y >= S().screenSize.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
void Platform::SetOrientation(std::optional<ScreenOrientation> orientation) { S().orientation = orientation; }

PixelRect Platform::SafeArea() {
    if (S().safeArea) return *S().safeArea;
    return {0.0f, 0.0f, static_cast<float>(S().screenSize.x), static_cast<float>(S().screenSize.y)};
}
void Platform::SetSafeArea(std::optional<PixelRect> safeArea) { S().safeArea = safeArea; }

float Platform::Dpi() { return S().dpi; }
void Platform::SetDpi(float dpi) { S().dpi = dpi; }

const std::string& Platform::ApplicationVersion() { return S().applicationVersion; }
void Platform::SetApplicationVersion(std::string version) { S().applicationVersion = std::move(version); }
const std::string& Platform::ProductName() { return S().productName; }
void Platform::SetProductName(std::string name) { S().productName = std::move(name); }
const std::string& Platform::PlatformName() { return S().platformName; }
void Platform::SetPlatformName(std::string name) { S().platformName = std::move(name); }

std::string Platform::DeviceIdentifier() {
    StoredSettings& store = StoredSettings::Default();
    std::string id = store.GetString(DEVICE_ID_KEY);
    if (!IsBlank(id)) return id;
    id = NewIdentifier();
    store.SetString(DEVICE_ID_KEY, id);
    // A failed save is logged by the store; the identifier still holds for this run.
    store.Save();
    return id;
}

bool Platform::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; })) return false;
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // A host is needed; "user@" alone or ":port" alone is not one.
    const std::string_view host =
        authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

bool Platform::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log::Warn("not opening '{}': only http and https addresses with a host are opened", Printable(url));
        return false;
    }
    const std::string address(url);
    if (S().urlOpener) return S().urlOpener(address);
    return LaunchBrowser(address);
}

void Platform::SetUrlOpener(UrlOpener opener) { S().urlOpener = std::move(opener); }

void Platform::Reset() { S() = State{}; }

}  // namespace engine
