#pragma once
// The font files the game draws with and where they are found.

#include <filesystem>
#include <string_view>

namespace engine {

/// The typefaces of the game's text: a rounded display face for titles and numbers, a plain sans
/// for body text.
enum class FontFace { Display, Body, BodyBold };

/// A font file: its name under the packaged `Fonts/` folder, the system copy, the Debian package.
struct FontFile {
    std::string_view fileName;
    std::string_view systemPath;
    std::string_view package;
};

/// The file of a typeface.
const FontFile& FontFileOf(FontFace face);
/// The colour emoji font (one bitmap strike at size 109).
const FontFile& EmojiFontFile();

/// The file to open: the packaged copy under Resources::Root()/Fonts, else the system copy (the
/// fallback is logged once per file). Empty when neither exists, logged as an error once.
std::filesystem::path LocateFontFile(const FontFile& font);

}  // namespace engine
