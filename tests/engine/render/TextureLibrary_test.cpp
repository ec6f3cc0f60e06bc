/*
 * Checks how engine::TextureLibrary turns a name into a texture, using real files below a
 * temporary resource root. The fixture points the global root at that folder and supplies a
 * software renderer, and the tests write into its Textures folder before they ask the library. A
 * readable picture comes back with its size; an unusual file gives a null result and a log line
 * with the path and the reason.
 */
#include "engine/render/TextureLibrary.h"

#include <filesystem>

#include <SDL.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "UnusualFiles.h"
#include "engine/render/Texture.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// A software renderer over a small surface: textures without a display or a GPU.
class TextureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(dir.Path());
        fs::create_directories(dir.Path() / "Textures");
        surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    // Also runs after a failed ASSERT in SetUp, hence the null checks. The renderer goes before
    // the surface it draws into.
    void TearDown() override {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        engine::Resources::SetRoot(previousRoot);
    }

    engine::test::TempDir dir;
    fs::path previousRoot;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextureLibraryTest, APictureFileIsLoadedWithItsSize) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(SDL_SaveBMP(picture, (dir.Path() / "Textures" / "Tile.bmp").c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(picture);
    engine::TextureLibrary library(renderer);
    const engine::Texture* texture = library.Find("Tile.bmp");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
}

// SDL_image would block on a pipe and read a device without end.
TEST_F(TextureLibraryTest, APictureThatIsNoSaneFileIsRefusedWithItsReason) {
    for (const auto& unusual : engine::test::UNUSUAL_FILES) {
        SCOPED_TRACE(unusual.name);
        const fs::path file = dir.Path() / "Textures" / "Odd.png";
        fs::remove_all(file);
        unusual.make(file, engine::MAX_BINARY_FILE_BYTES);
        engine::test::LogCapture log;
        // A new library each round, so nothing kept from the last "Odd" can answer for this one.
        engine::TextureLibrary library(renderer);
        // The name has no extension here; the log line naming Odd.png shows that the library
        // completed it.
        EXPECT_EQ(library.Find("Odd"), nullptr);
        EXPECT_TRUE(log.Has({file.string(), "cannot be read", unusual.reason}));
        fs::remove_all(file);
    }
}

}  // namespace
