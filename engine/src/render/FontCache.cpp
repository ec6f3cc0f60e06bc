#include "engine/render/FontCache.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"
#include "engine/render/TextWrap.h"
#include "engine/render/Texture.h"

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

// A text's lines and size, keyed by what they depend on: face, size, wrap width and text (not the
// alignment, which only places the lines).
struct LayoutKey {
    FontFace face;
    int size;
    int wrapWidth;
    std::string text;
};

struct LayoutKeyView {
    FontFace face;
    int size;
    int wrapWidth;
    std::string_view text;
};

struct LayoutKeyHash {
    using is_transparent = void;
    std::size_t operator()(const LayoutKeyView& key) const noexcept {
        return KeyHash{}(KeyView{key.face, key.size, key.wrapWidth, TextAlign::Left, key.text});
    }
    std::size_t operator()(const LayoutKey& key) const noexcept {
        return (*this)(LayoutKeyView{key.face, key.size, key.wrapWidth, key.text});
    }
};

struct LayoutKeyEqual {
    using is_transparent = void;
    static LayoutKeyView View(const LayoutKey& key) { return {key.face, key.size, key.wrapWidth, key.text}; }
    static const LayoutKeyView& View(const LayoutKeyView& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const noexcept {
        const LayoutKeyView x = View(a);
        const LayoutKeyView y = View(b);
        return x.face == y.face && x.size == y.size && x.wrapWidth == y.wrapWidth && x.text == y.text;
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
        Texture texture;  // a text of its own; empty when it lives on an atlas page
        int page = -1;    // the atlas page, or -1
        TextureRegion region;
        std::uint64_t frame = 0;

        KeyView View() const { return {face, size, wrapWidth, align, text}; }
        std::size_t Bytes() const {
            return static_cast<std::size_t>(region.source.w) * static_cast<std::size_t>(region.source.h) * 4u;
        }
    };

    // Shelves of texts, filled left to right; a page is emptied as a whole.
    struct Page {
        std::unique_ptr<Texture> owned;  // empty for an area of another texture
        const Texture* texture = nullptr;
        RectInt area;
        struct Shelf {
            int y;
            int height;
            int x;
        };
        std::vector<Shelf> shelves;
        int used = 0;  // rows taken by shelves
        std::uint64_t frame = 0;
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

    // Wrapping and measuring ask SDL_ttf for the width of every candidate line, so what a text
    // wraps into and measures is kept: the interface asks again every frame. Emptied as a whole
    // when it is full (a text that changes every frame makes a new entry each time).
    struct Layout {
        std::vector<std::string> lines;
        Vec2Int size;
    };
    static constexpr std::size_t MAX_LAYOUTS = 1024;
    std::unordered_map<LayoutKey, Layout, LayoutKeyHash, LayoutKeyEqual> layouts;

    std::vector<Page> pages;
    bool pageFailed = false;
    std::uint64_t frame = 0;
    bool inFrame = false;
    bool resetWanted = false;

    ~Impl() {
        index.clear();
        entries.clear();
        pages.clear();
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

    // The size a text's lines take when drawn.
    static Vec2Int MeasureLines(TTF_Font* font, const std::vector<std::string>& lines) {
        // A single line is rendered by SDL_ttf directly, so its own measure is the texture's size.
        if (lines.size() == 1) return {LineWidth(font, lines.front()), TTF_FontHeight(font)};
        return BlockSize(font, lines);
    }

    const Layout& LayoutOf(TTF_Font* font, const TextStyle& style, std::string_view text) {
        const LayoutKeyView key{style.face, style.size, WrapKey(style.wrapWidth), text};
        if (auto it = layouts.find(key); it != layouts.end()) return it->second;
        if (layouts.size() >= MAX_LAYOUTS) layouts.clear();
        Layout layout;
        layout.lines = Lines(font, style, text);
        layout.size = MeasureLines(font, layout.lines);
        return layouts.emplace(LayoutKey{key.face, key.size, key.wrapWidth, std::string(text)}, std::move(layout))
            .first->second;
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

    bool Pinned(const Entry& entry) const { return inFrame && entry.frame == frame; }

    void Evict() {
        // The least recently used are at the back; those the running frame holds stay.
        while (entries.size() > 1 && (entries.size() > settings.maxEntries || stats.bytes > settings.maxBytes)) {
            Entry& last = entries.back();
            if (Pinned(last)) break;
            stats.bytes -= last.Bytes();
            index.erase(last.View());
            entries.pop_back();
            ++stats.evictions;
        }
    }

    bool FitsAtlas(const SDL_Surface* surface) const {
        const bool anyPage = !pages.empty() || (settings.maxAtlasPages > 0 && settings.atlasPageSize > 0);
        return anyPage && surface->w <= settings.atlasTextLimit.x && surface->h <= settings.atlasTextLimit.y;
    }

    bool AddPage() {
        if (pageFailed || renderer == nullptr) return false;
        const int side = settings.atlasPageSize;
        SDL_Texture* native =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
        if (native == nullptr) {
            pageFailed = true;
            log::Error("cannot make a text atlas page of {}x{}: {}; texts get a texture each", side, side,
                       SDL_GetError());
            return false;
        }
        // A new texture's texels are undefined; the gaps between texts must read transparent.
        const std::vector<Uint32> clear(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0x00FFFFFFu);
        SDL_UpdateTexture(native, nullptr, clear.data(), side * 4);
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
        auto owned = std::make_unique<Texture>(native, side, side);
        const Texture* texture = owned.get();
        pages.push_back(Page{std::move(owned), texture, {0, 0, side, side}, {}, 0, frame});
        ++stats.atlasPages;
        return true;
    }

    // A slot of w x h texels in the page's area, or nothing when it is full.
    std::optional<SDL_Rect> Place(Page& page, int w, int h) const {
        const RectInt& area = page.area;
        for (auto& shelf : page.shelves) {
            // Close enough in height that a shelf of short texts is not taken by tall ones.
            if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w <= area.w) {
                SDL_Rect slot{area.x + shelf.x, area.y + shelf.y, w, h};
                shelf.x += w;
                return slot;
            }
        }
        if (page.used + h > area.h || w > area.w) return std::nullopt;
        page.shelves.push_back({page.used, h, w});
        SDL_Rect slot{area.x, area.y + page.used, w, h};
        page.used += h;
        return slot;
    }

    void ResetPage(std::size_t pageIndex) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->page == static_cast<int>(pageIndex)) {
                stats.bytes -= it->Bytes();
                index.erase(it->View());
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        pages[pageIndex].shelves.clear();
        pages[pageIndex].used = 0;
        ++stats.atlasResets;
    }

    int OwnedPages() const {
        return static_cast<int>(
            std::count_if(pages.begin(), pages.end(), [](const Page& page) { return page.owned != nullptr; }));
    }

    std::size_t OldestPage() const {
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < pages.size(); ++i) {
            if (pages[i].frame < pages[oldest].frame) oldest = i;
        }
        return oldest;
    }

    // Uploads the text into a page with a transparent texel around it, so filtering at its
    // edges never reads a neighbour. Answers false when no page has room now.
    bool PutOnPage(SDL_Surface* text, Entry& entry) {
        const int w = text->w + 2;
        const int h = text->h + 2;
        std::optional<SDL_Rect> slot;
        std::size_t pageIndex = 0;
        for (std::size_t i = 0; i < pages.size() && !slot; ++i) {
            slot = Place(pages[i], w, h);
            pageIndex = i;
        }
        if (!slot && OwnedPages() < settings.maxAtlasPages && AddPage()) {
            pageIndex = pages.size() - 1;
            slot = Place(pages[pageIndex], w, h);
        }
        if (!slot && !pages.empty()) {
            pageIndex = OldestPage();
            // Texts handed out in this frame must stay; the page is emptied when the frame ends.
            if (inFrame && pages[pageIndex].frame == frame) {
                resetWanted = true;
                return false;
            }
            ResetPage(pageIndex);
            slot = Place(pages[pageIndex], w, h);
        }
        if (!slot) return false;
        SurfacePtr padded(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!padded) return false;
        SDL_FillRect(padded.get(), nullptr, SDL_MapRGBA(padded->format, 255, 255, 255, 0));
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
        SDL_Rect at{1, 1, text->w, text->h};
        SDL_BlitSurface(text, nullptr, padded.get(), &at);
        Page& page = pages[pageIndex];
        if (SDL_UpdateTexture(page.texture->Native(), &*slot, padded->pixels, padded->pitch) != 0) return false;
        page.frame = frame;
        entry.page = static_cast<int>(pageIndex);
        entry.region = TextureRegion{page.texture, {slot->x + 1, slot->y + 1, text->w, text->h}};
        return true;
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

TextureRegion FontCache::Get(const TextStyle& style, std::string_view text) {
    if (text.empty()) return {};
    auto& impl = *m_impl;
    const KeyView key{style.face, style.size, WrapKey(style.wrapWidth), style.align, text};
    if (auto it = impl.index.find(key); it != impl.index.end()) {
        impl.entries.splice(impl.entries.begin(), impl.entries, it->second);
        ++impl.stats.hits;
        Impl::Entry& entry = *it->second;
        entry.frame = impl.frame;
        if (entry.page >= 0) impl.pages[static_cast<std::size_t>(entry.page)].frame = impl.frame;
        return entry.region;
    }
    ++impl.stats.misses;
    TTF_Font* font = impl.Font(style.face, style.size);
    if (font == nullptr || impl.renderer == nullptr) return {};

    SurfacePtr surface = impl.RenderBlock(font, style, text);
    if (!surface) return {};
    Impl::Entry entry{style.face, style.size, key.wrapWidth, style.align, std::string(text), Texture(),
                      -1,         {},         impl.frame};
    if (!impl.FitsAtlas(surface.get()) || !impl.PutOnPage(surface.get(), entry)) {
        SDL_Texture* native = SDL_CreateTextureFromSurface(impl.renderer, surface.get());
        if (native == nullptr) {
            if (!std::exchange(impl.textureFailureLogged, true)) {
                log::Error("cannot make a text texture of {}x{}: {}", surface->w, surface->h, SDL_GetError());
            }
            return {};
        }
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
        entry.texture = Texture(native, surface->w, surface->h);
        entry.region = TextureRegion{nullptr, {0, 0, surface->w, surface->h}};
    }
    impl.entries.push_front(std::move(entry));
    auto node = impl.entries.begin();
    // The own texture has moved into the list node; the region points at it there.
    if (node->page < 0) node->region.texture = &node->texture;
    impl.index.emplace(node->View(), node);
    impl.stats.bytes += node->Bytes();
    impl.Evict();
    return node->region;
}

void FontCache::ShareArea(const TextureRegion& area) {
    auto& impl = *m_impl;
    if (area.IsEmpty() || area.source.w <= 2 || area.source.h <= 2) return;
    // The area comes first, so texts go there before any page of their own is made.
    std::vector<Impl::Page> pages;
    pages.reserve(impl.pages.size() + 1);
    pages.push_back(Impl::Page{nullptr, area.texture, area.source, {}, 0, impl.frame});
    std::move(impl.pages.begin(), impl.pages.end(), std::back_inserter(pages));
    impl.pages = std::move(pages);
    for (auto& entry : impl.entries) {
        if (entry.page >= 0) ++entry.page;
    }
}

void FontCache::BeginFrame() {
    ++m_impl->frame;
    m_impl->inFrame = true;
}

void FontCache::EndFrame() {
    m_impl->inFrame = false;
    m_impl->Evict();
    if (std::exchange(m_impl->resetWanted, false) && !m_impl->pages.empty()) m_impl->ResetPage(m_impl->OldestPage());
}

Vec2Int FontCache::Measure(const TextStyle& style, std::string_view text) {
    if (text.empty()) return {};
    TTF_Font* font = m_impl->Font(style.face, style.size);
    if (font == nullptr) return {};
    return m_impl->LayoutOf(font, style, text).size;
}

std::vector<std::string> FontCache::Wrap(const TextStyle& style, std::string_view text) {
    TTF_Font* font = m_impl->Font(style.face, style.size);
    if (font == nullptr) return {std::string(text)};
    return m_impl->LayoutOf(font, style, text).lines;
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
    m_impl->layouts.clear();
    m_impl->index.clear();
    m_impl->entries.clear();
    m_impl->stats.bytes = 0;
    for (auto& page : m_impl->pages) {
        page.shelves.clear();
        page.used = 0;
    }
}

}  // namespace engine
