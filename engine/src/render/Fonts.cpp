#include "engine/render/Fonts.h"

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Keep in step with cmake/Fonts.cmake, which packages these files.
constexpr FontFile DISPLAY{"Comfortaa-Bold.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                           "fonts-comfortaa"};
constexpr FontFile BODY{"Lato-Regular.ttf", "/usr/share/fonts/truetype/lato/Lato-Regular.ttf", "fonts-lato"};
constexpr FontFile BODY_BOLD{"Lato-Bold.ttf", "/usr/share/fonts/truetype/lato/Lato-Bold.ttf", "fonts-lato"};
constexpr FontFile EMOJI{"NotoColorEmoji.ttf", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                         "fonts-noto-color-emoji"};

// Each fallback is worth one line in the log, not one per text size that opens the font.
bool FirstTime(const std::string& message) {
    static std::set<std::string> logged;
    return logged.insert(message).second;
}

}  // namespace

const FontFile& FontFileOf(FontFace face) {
    switch (face) {
        case FontFace::Display:
            return DISPLAY;
        case FontFace::BodyBold:
            return BODY_BOLD;
        case FontFace::Body:
            break;
    }
    return BODY;
}

const FontFile& EmojiFontFile() { return EMOJI; }

std::filesystem::path LocateFontFile(const FontFile& font) {
    std::error_code ec;
    const std::filesystem::path packaged = Resources::Root() / "Fonts" / std::filesystem::path(font.fileName);
    // SDL_ttf opens what it is given: a named pipe would block it and a device never end.
    const auto packagedProblem = CheckRegularFile(packaged, MAX_BINARY_FILE_BYTES);
    if (!packagedProblem) return packaged;
    if (std::filesystem::exists(std::filesystem::symlink_status(packaged, ec)) &&
        FirstTime("unreadable " + packaged.string())) {
        log::Error("font {} cannot be read: {}", packaged.string(), *packagedProblem);
    }

    const std::filesystem::path system{font.systemPath};
    if (!CheckRegularFile(system, MAX_BINARY_FILE_BYTES)) {
        if (FirstTime(packaged.string())) {
            log::Warn("font {} is not in the packaged resources ({}); using the system copy {}", font.fileName,
                      packaged.string(), system.string());
        }
        return system;
    }
    if (FirstTime(packaged.string())) {
        log::Error("font {} not found: neither {} nor {} exists (Debian package {})", font.fileName, packaged.string(),
                   system.string(), font.package);
    }
    return {};
}

}  // namespace engine
