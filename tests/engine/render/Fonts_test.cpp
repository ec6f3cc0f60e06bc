/*
 * Checks which file a font is loaded from: the copy in the resource root's Fonts folder, the
 * system path when that copy is absent or refused, or an empty path when neither exists. The
 * resource root is shared by the whole process, so tests that point it at a temporary folder do so
 * through a guard that puts the old root back. One test runs against the real packaged fonts and
 * needs the default root to be found first.
 */
#include "engine/render/Fonts.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "UnusualFiles.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// Restores the resource folder a test changed.
class ResourceRoot {
public:
    // The old root is saved in the initialiser list, before the body replaces it.
    explicit ResourceRoot(fs::path root) : m_saved(engine::Resources::Root()) {
        engine::Resources::SetRoot(std::move(root));
    }
    ~ResourceRoot() { engine::Resources::SetRoot(m_saved); }

private:
    fs::path m_saved;
};

// A file that cannot be opened gives an empty string, which then fails the caller's search for
// "License".
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const engine::FontFile* ALL_FONTS[] = {&engine::FontFileOf(engine::FontFace::Display),
                                       &engine::FontFileOf(engine::FontFace::Body),
                                       &engine::FontFileOf(engine::FontFace::BodyBold), &engine::EmojiFontFile()};

TEST(Fonts, BuildPackagesEveryFontWithItsLicence) {
    ASSERT_TRUE(engine::Resources::LocateDefaultRoot()) << "run from the build folder or set DAYMERGE_RESOURCES";
    const fs::path fonts = engine::Resources::Root() / "Fonts";
    for (const auto* font : ALL_FONTS) {
        const fs::path packaged = fonts / font->fileName;
        EXPECT_TRUE(fs::is_regular_file(packaged)) << packaged;
        EXPECT_EQ(engine::LocateFontFile(*font), packaged);
        // The licence is named after the package, so fonts with the same package name are checked
        // against the same file.
        const fs::path licence = fonts / ("LICENSE-" + std::string(font->package) + ".txt");
        ASSERT_TRUE(fs::is_regular_file(licence)) << licence;
        EXPECT_NE(ReadAll(licence).find("License"), std::string::npos) << licence;
    }
}

TEST(Fonts, WithoutThePackagedCopyTheSystemFontIsUsed) {
    const engine::test::TempDir empty;
    // Declared after the folder, so the root is restored before the folder object is destroyed.
    ResourceRoot root(empty.Path());
    for (const auto* font : ALL_FONTS) EXPECT_EQ(engine::LocateFontFile(*font), fs::path(font->systemPath));

    const engine::FontFile nowhere{"Nowhere.ttf", "/nonexistent/Nowhere.ttf", "fonts-nowhere"};
    EXPECT_TRUE(engine::LocateFontFile(nowhere).empty());
}

// SDL_ttf would block on a pipe and read a device without end: such a packaged file is refused
// with its reason, and the system copy is used.
TEST(Fonts, APackagedFileThatIsNoSaneFileGivesWayToTheSystemCopy) {
    const engine::FontFile& font = engine::FontFileOf(engine::FontFace::Display);
    for (const auto& unusual : engine::test::UNUSUAL_FILES) {
        SCOPED_TRACE(unusual.name);
        engine::test::TempDir dir;
        fs::create_directories(dir.Path() / "Fonts");
        const fs::path packaged = dir.Path() / "Fonts" / font.fileName;
        unusual.make(packaged, engine::MAX_BINARY_FILE_BYTES);
        ResourceRoot root(dir.Path());
        // Capturing starts before the lookup, or the refusal would be logged unseen.
        engine::test::LogCapture log;
        EXPECT_EQ(engine::LocateFontFile(font), fs::path(font.systemPath));
        EXPECT_TRUE(log.Has({packaged.string(), "cannot be read", unusual.reason}));
    }
}

}  // namespace
