#pragma once
// Colour emoji pictures rendered once from the emoji font into a few large textures.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/RenderTypes.h"

struct SDL_Renderer;

namespace engine {

/// How the atlas is laid out; the defaults hold 105 pictures in the 2048 x 1024 band of a page,
/// room for the game's pictures on one page, and leave the lower half of the first page to texts,
/// so that pictures, texts and flat shapes all come from one texture.
struct EmojiAtlasSettings {
    int pageSize = 2048;             ///< width of a page, clamped to what the renderer allows
    int pageHeight = 1024;           ///< height of the band of pictures of a page, at most its width; 0: square
    int firstPageSpare = 1024;       ///< rows below the first page's pictures handed out by SpareArea
    int cellSize = 128;              ///< pictures are scaled down to fit a square of this size
    int padding = 1;                 ///< transparent texels around each cell so filtering never bleeds
    std::filesystem::path fontPath;  ///< empty: the packaged emoji font, else the system's
    /// File the rendered pictures are kept in between starts (empty: none). It is read when the
    /// atlas is made and used only when it matches the font file and the layout and its checksum
    /// holds; otherwise it is ignored and written anew when the atlas goes.
    std::filesystem::path cacheFile;
};

/// Emoji pictures by their text, each rendered once into an atlas page, so a frame that draws
/// many pictures keeps one texture bound. Lives on the main thread; must be destroyed before
/// the renderer it was made with.
class EmojiAtlas {
public:
    EmojiAtlas(SDL_Renderer* renderer, EmojiAtlasSettings settings = {});
    ~EmojiAtlas();
    EmojiAtlas(const EmojiAtlas&) = delete;
    EmojiAtlas& operator=(const EmojiAtlas&) = delete;

    /// Renders the pictures not in the atlas yet, so that play itself renders none.
    void Preload(std::span<const std::string_view> emoji);

    /// The picture of an emoji text (UTF-8, with or without U+FE0F), rendered on first use. A text
    /// the font has no glyph for answers the placeholder, logged once per text. Empty only when
    /// no texture could be made at all.
    TextureRegion Find(std::string_view emoji);

    /// A visible box drawn for pictures that are missing.
    TextureRegion Placeholder();

    /// A white cell on the first page: a flat shape drawn with its centre texel is its vertex
    /// colour, so flat shapes share the pictures' texture.
    TextureRegion FlatRegion();

    /// The rows of the first page below its pictures, for other users of the same texture (the
    /// text atlas); empty when the settings leave none. The atlas never writes there.
    TextureRegion SpareArea();

    /// Whether the text has a real picture in the atlas already.
    bool Contains(std::string_view emoji) const;

    /// How many pictures came from the cache file rather than from the font.
    std::size_t CachedCount() const;

    /// Whether the emoji font could be opened.
    bool FontLoaded() const;
    std::size_t GlyphCount() const;
    std::size_t PageCount() const;
    const EmojiAtlasSettings& Settings() const;

    /// The key a text is stored under: the text without U+FE0F, so both spellings share a picture.
    static std::string NormalizeKey(std::string_view emoji);
    /// The text handed to the font: the key, and U+FE0F after a lone code point so that code points
    /// whose default presentation is text (such as U+2764) are asked for in colour.
    static std::string PresentationText(std::string_view key);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
