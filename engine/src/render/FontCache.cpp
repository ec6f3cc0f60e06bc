#include "engine/render/FontCache.h"

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextWrap.h"

namespace engine {
namespace {

struct KeyView {
    FontFace face;
    int size;
    int wrapWidth;
    TextAlign align;
    std::string_view text;

    bool operator==(const KeyView&) const = default;
};

struct KeyHash {
    std::size_t operator()(const KeyView& key) const noexcept {
        std::size_t h = std::hash<std::string_view>{}(key.text);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        mix(static_cast<std::size_t>(key.face));
        mix(static_cast<std::size_t>(key.size));
        mix(static_cast<std::size_t>(key.wrapWidth));
        mix(static_cast<std::size_t>(key.align));
        return h;
    }
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A width of 0 or less means "no wrapping"; every such width is one key.
int WrapKey(int wrapWidth) { return std::max(0, wrapWidth); }

}  // namespace

struct FontCache::Impl {
    struct Entry {
        FontFace face;
        int size;
        int wrapWidth;
        TextAlign align;
        std::string text;
        Texture texture;

        KeyView View() const { return {face, size, wrapWidth, align, text}; }
    };

    SDL_Renderer* renderer = nullptr;
    FontCacheSettings settings;
    bool ttfStarted = false;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts;
    std::set<FontFace> failedFaces;
    bool textureFailureLogged = false;

    // Most recently used at the front. The map's keys view the strings held by the list nodes,
    // which never move.
    std::list<Entry> entries;
    std::unordered_map<KeyView, std::list<Entry>::iterator, KeyHash> index;
    Stats stats;

    ~Impl() {
        index.clear();
        entries.clear();
        for (auto& [key, font] : fonts) {
            if (font != nullptr) TTF_CloseFont(font);
        }
        if (ttfStarted) TTF_Quit();
    }

    TTF_Font* Font(FontFace face, int size) {
        if (!ttfStarted || size <= 0) return nullptr;
        const auto key = std::make_pair(face, size);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        const std::filesystem::path path = LocateFontFile(FontFileOf(face));
        if (!path.empty()) {
            font = TTF_OpenFont(path.string().c_str(), size);
            if (font == nullptr && failedFaces.insert(face).second) {
                log::Error("cannot open the font {}: {}; its texts are not drawn", path.string(), TTF_GetError());
            }
        }
        fonts.emplace(key, font);
        return font;
    }

    static int LineWidth(TTF_Font* font, std::string_view line) {
        if (line.empty()) return 0;
        int w = 0;
        int h = 0;
        const std::string text(line);
        return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
    }

    static std::vector<std::string> Lines(TTF_Font* font, const TextStyle& style, std::string_view text) {
        return WrapText(text, style.wrapWidth, [font](std::string_view line) { return LineWidth(font, line); });
    }

    static Vec2Int BlockSize(TTF_Font* font, const std::vector<std::string>& lines) {
        int width = 0;
        for (const auto& line : lines) width = std::max(width, LineWidth(font, line));
        const int height = TTF_FontLineSkip(font) * (static_cast<int>(lines.size()) - 1) + TTF_FontHeight(font);
        return {width, height};
    }

    SurfacePtr RenderBlock(TTF_Font* font, const TextStyle& style, std::string_view text) {
        const SDL_Color white{255, 255, 255, 255};
        const auto lines = Lines(font, style, text);
        if (lines.size() == 1) {
            if (lines.front().empty()) return nullptr;
            return SurfacePtr(TTF_RenderUTF8_Blended(font, lines.front().c_str(), white));
        }
        const Vec2Int size = BlockSize(font, lines);
        if (size.x <= 0) return nullptr;
        SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!block) return nullptr;
        // White with no coverage, so that blending the lines in keeps their edges white rather than
        // darkening them towards the black of an empty surface.
        SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
        const int lineSkip = TTF_FontLineSkip(font);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            SurfacePtr line(TTF_RenderUTF8_Blended(font, lines[i].c_str(), white));
            if (!line) continue;
            int x = 0;
            if (style.align == TextAlign::Center) x = (size.x - line->w) / 2;
            if (style.align == TextAlign::Right) x = size.x - line->w;
            SDL_Rect at{x, static_cast<int>(i) * lineSkip, line->w, line->h};
            SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(line.get(), nullptr, block.get(), &at);
        }
        return block;
    }

    void Evict() {
        while (entries.size() > 1 && (entries.size() > settings.maxEntries || stats.bytes > settings.maxBytes)) {
            Entry& last = entries.back();
            stats.bytes -= last.texture.Bytes();
            index.erase(last.View());
            entries.pop_back();
            ++stats.evictions;
        }
    }
};

FontCache::FontCache(SDL_Renderer* renderer, FontCacheSettings settings) : m_impl(std::make_unique<Impl>()) {
    m_impl->renderer = renderer;
    m_impl->settings = settings;
    if (TTF_Init() == 0) {
        m_impl->ttfStarted = true;
    } else {
        log::Error("cannot start SDL_ttf: {}; no text is drawn", TTF_GetError());
    }
}

FontCache::~FontCache() = default;

const Texture* FontCache::Get(const TextStyle& style, std::string_view text) {
    if (text.empty()) return nullptr;
    const KeyView key{style.face, style.size, WrapKey(style.wrapWidth), style.align, text};
    if (auto it = m_impl->index.find(key); it != m_impl->index.end()) {
        m_impl->entries.splice(m_impl->entries.begin(), m_impl->entries, it->second);
        ++m_impl->stats.hits;
        return &it->second->texture;
    }
    ++m_impl->stats.misses;
    TTF_Font* font = m_impl->Font(style.face, style.size);
    if (font == nullptr || m_impl->renderer == nullptr) return nullptr;

    SurfacePtr surface = m_impl->RenderBlock(font, style, text);
    if (!surface) return nullptr;
    SDL_Texture* native = SDL_CreateTextureFromSurface(m_impl->renderer, surface.get());
    if (native == nullptr) {
        if (!std::exchange(m_impl->textureFailureLogged, true)) {
            log::Error("cannot make a text texture of {}x{}: {}", surface->w, surface->h, SDL_GetError());
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);

    m_impl->entries.push_front(Impl::Entry{style.face, style.size, key.wrapWidth, style.align, std::string(text),
                                           Texture(native, surface->w, surface->h)});
    auto node = m_impl->entries.begin();
    m_impl->index.emplace(node->View(), node);
    m_impl->stats.bytes += node->texture.Bytes();
    m_impl->Evict();
    return &node->texture;
}

Vec2Int FontCache::Measure(const TextStyle& style, std::string_view text) {
    if (text.empty()) return {};
    TTF_Font* font = m_impl->Font(style.face, style.size);
    if (font == nullptr) return {};
    const auto lines = Impl::Lines(font, style, text);
    if (lines.size() == 1) {
        // A single line is rendered by SDL_ttf directly, so its own measure is the texture's size.
        return {Impl::LineWidth(font, lines.front()), TTF_FontHeight(font)};
    }
    return Impl::BlockSize(font, lines);
}

std::vector<std::string> FontCache::Wrap(const TextStyle& style, std::string_view text) {
    TTF_Font* font = m_impl->Font(style.face, style.size);
    if (font == nullptr) return {std::string(text)};
    return Impl::Lines(font, style, text);
}

int FontCache::LineHeight(FontFace face, int size) {
    TTF_Font* font = m_impl->Font(face, size);
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

FontCache::Stats FontCache::GetStats() const {
    Stats stats = m_impl->stats;
    stats.entries = m_impl->entries.size();
    return stats;
}

void FontCache::Clear() {
    m_impl->index.clear();
    m_impl->entries.clear();
    m_impl->stats.bytes = 0;
}

}  // namespace engine
