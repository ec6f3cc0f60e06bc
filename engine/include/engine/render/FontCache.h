#pragma once
// Text rendered with SDL2_ttf into cached textures, with wrapping and measuring.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderTypes.h"

struct SDL_Renderer;

namespace engine {

class Texture;

/// How the lines of a text line up, and which point of the text block a position names.
enum class TextAlign { Left, Center, Right };

/// Everything about how a text is drawn.
struct TextStyle {
    FontFace face = FontFace::Body;
    int size = 32;  ///< font size in pixels (the em square; lines are a little taller)
    Color color = Color::Black();
    int wrapWidth = 0;  ///< break lines to fit this width; 0 breaks only at "\n"
    TextAlign align = TextAlign::Left;
};

/// Bounds of the texture cache; the least recently used text goes first.
struct FontCacheSettings {
    std::size_t maxEntries = 256;
    std::size_t maxBytes = 32u << 20;
    /// Texts up to this size share atlas pages, so that a screen of labels binds one texture;
    /// larger ones get a texture each. 0 turns the pages off.
    Vec2Int atlasTextLimit{512, 160};
    /// Side of an atlas page, and how many pages there may be before the least recently used
    /// one is emptied for new texts.
    int atlasPageSize = 1024;
    int maxAtlasPages = 2;
};

/// Texts as textures, keyed by face, size, text, wrap width and alignment. Textures are white on
/// transparent and tinted when drawn, so the colour is not part of the key. Short texts are
/// packed into shared atlas pages. Must be destroyed before the renderer it was made with.
///
/// Between `BeginFrame` and `EndFrame` every text handed out stays valid until `EndFrame`, so
/// that a frame may queue its draws and submit them at the end; outside a frame a text is valid
/// until the next call to Get.
class FontCache {
public:
    struct Stats {
        std::size_t entries = 0;
        std::size_t bytes = 0;
        std::size_t hits = 0;
        std::size_t misses = 0;
        std::size_t evictions = 0;
        std::size_t atlasPages = 0;
        std::size_t atlasResets = 0;
    };

    explicit FontCache(SDL_Renderer* renderer, FontCacheSettings settings = {});
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The texels of a text (the region's size is the text's); empty for an empty text or a font
    /// that cannot be opened. See the class comment for how long it stays valid.
    TextureRegion Get(const TextStyle& style, std::string_view text);

    /// Packs short texts into `area` of another texture (the emoji atlas's spare rows) before
    /// any page of its own, so that texts and pictures share one texture. The texture must outlive
    /// the cache, and nothing else may write in the area.
    void ShareArea(const TextureRegion& area);

    /// Keeps what the frame is given until EndFrame.
    void BeginFrame();
    /// Applies the bounds the frame held back, and empties a full atlas page the frame needed.
    void EndFrame();

    /// Size the text takes when drawn, without rendering it.
    Vec2Int Measure(const TextStyle& style, std::string_view text);

    /// The lines the text breaks into.
    std::vector<std::string> Wrap(const TextStyle& style, std::string_view text);

    /// Distance between the tops of two lines; 0 when the font cannot be opened.
    int LineHeight(FontFace face, int size);

    Stats GetStats() const;
    /// Drops every texture (the fonts stay open).
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
