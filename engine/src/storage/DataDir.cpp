#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path DataDirFrom(std::string_view xdgDataHome, std::string_view home) {
    if (!xdgDataHome.empty()) {
        std::filesystem::path base(xdgDataHome);
        if (base.is_absolute()) return base / DATA_DIR_NAME;
    }
    if (home.empty()) return {};
    return std::filesystem::path(home) / ".local" / "share" / DATA_DIR_NAME;
}

std::filesystem::path DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's lasting storage (IndexedDB) here before the game starts.
    return BROWSER_DATA_DIR;
#endif
    std::string_view home = Env("HOME");
    if (home.empty()) {
        // A service started without a login environment still has an entry in the user database.
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    return DataDirFrom(Env("XDG_DATA_HOME"), home);
}

}  // namespace engine
