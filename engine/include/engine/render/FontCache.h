#pragma once
// Text rendered with SDL2_ttf into cached textures, with wrapping and measuring.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Fonts.h"

struct SDL_Renderer;

namespace engine {

class Texture;

/// How the lines of a text line up, and which point of the text block a position names.
enum class TextAlign { Left, Center, Right };

/// Everything about how a text is drawn.
struct TextStyle {
    FontFace face = FontFace::Body;
    int size = 32;                   ///< font size in pixels (the em square; lines are a little taller)
    Color color = Color::Black();
    int wrapWidth = 0;               ///< break lines to fit this width; 0 breaks only at "\n"
    TextAlign align = TextAlign::Left;
};

/// Bounds of the texture cache; the least recently used text goes first.
struct FontCacheSettings {
    std::size_t maxEntries = 256;
    std::size_t maxBytes = 32u << 20;
};

/// Texts as textures, keyed by face, size, text, wrap width and alignment. Textures are white on
/// transparent and tinted when drawn, so the colour is not part of the key. Must be destroyed
/// before the renderer it was made with.
class FontCache {
public:
    struct Stats {
        std::size_t entries = 0;
        std::size_t bytes = 0;
        std::size_t hits = 0;
        std::size_t misses = 0;
        std::size_t evictions = 0;
    };

    explicit FontCache(SDL_Renderer* renderer, FontCacheSettings settings = {});
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The texture of a text; null for an empty text or a font that cannot be opened. Valid until
    /// the next call to Get, which may evict it.
    const Texture* Get(const TextStyle& style, std::string_view text);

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
