/*
 * Draws emoji pictures into cells of SDL atlas textures and gives back the texture region for a
 * text. A lookup first strips the selector bytes from the text, then tries the pictures already
 * placed and the texts already known to fail, and only then renders. Rendering takes the texels
 * from the cache file's contents when they are there, else from the font, and uploads one whole
 * cell. The sizes must be settled before the font is opened, because opening it also reads the
 * cache, whose cells have that layout. The cache is written back when the atlas is destroyed.
 */
#include "engine/render/EmojiAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/Texture.h"
#include "engine/render/Utf8.h"
#include "engine/resources/RegularFile.h"

namespace engine {
namespace {

// The emoji font has a single bitmap strike; any other size would be scaled by FreeType.
constexpr int EMOJI_FONT_SIZE = 109;
// NormalizeKey drops this from keys and PresentationText puts it back for rendering, so a text
// with it and one without it share one picture.
constexpr std::string_view VS16 = "\xEF\xB8\x8F";

// Code points that shape a sequence but have no picture of their own.
constexpr bool IsJoinerOrSelector(char32_t cp) {
    // HasGlyphs skips these, so a sequence is not refused because the font lacks a glyph for one
    // of them.
    return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0020 && cp <= 0xE007F);
}

// The is_transparent tag, together with std::equal_to<>, lets find() take a string_view without
// building a std::string for each lookup.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Malformed bytes go to the log as U+FFFD, never raw.
std::string Printable(std::string_view text) {
    std::string printable;
    for (char32_t cp : utf8::Decode(text)) utf8::Append(printable, cp);
    return printable;
}

// Shows invisible parts of a sequence that the printed text would hide. Values are padded to at
// least four digits: 0x41 becomes U+0041, while 0x1F600 stays U+1F600.
std::string CodePointList(std::string_view text) {
    std::string list;
    for (char32_t cp : utf8::Decode(text)) {
        if (!list.empty()) list += ' ';
        list += fmt::format("U+{:04X}", static_cast<std::uint32_t>(cp));
    }
    return list;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

#ifdef __EMSCRIPTEN__
// The part of an ARGB8888 surface that holds drawn pixels; the whole surface when nothing is drawn.
SDL_Rect DrawnBounds(SDL_Surface& surface) {
    SDL_Rect whole{0, 0, surface.w, surface.h};
    if (SDL_LockSurface(&surface) != 0) return whole;
    // The bounds start inside out, so the first drawn pixel sets all four, and a surface without
    // drawn pixels is known afterwards by right being less than left.
    int left = surface.w, right = -1, top = surface.h, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
        // 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            // The top byte of an ARGB8888 pixel is its alpha; even a faint antialiased edge counts
            // as drawn.
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    SDL_UnlockSurface(&surface);
    if (right < left || bottom < top) return whole;
    // The right and bottom bounds are inclusive, hence the + 1: left 10 and right 19 make a width
    // of 10.
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}
#endif

// A missing picture must show on screen: a grey box with a dark frame and a cross.
void DrawPlaceholder(SDL_Surface* cell, const SDL_Rect& box) {
    const Uint32 fill = SDL_MapRGBA(cell->format, 0xD8, 0xD8, 0xD8, 0xFF);
    const Uint32 ink = SDL_MapRGBA(cell->format, 0x60, 0x60, 0x60, 0xFF);
    // A box 128 wide gets a stroke of 8; boxes narrower than 48 get the minimum of 2.
    const int stroke = std::max(2, box.w / 16);
    SDL_FillRect(cell, &box, ink);
    const SDL_Rect inner{box.x + stroke, box.y + stroke, box.w - 2 * stroke, box.h - 2 * stroke};
    SDL_FillRect(cell, &inner, fill);
    // Writing pixels as Uint32 relies on the 32-bit surface that AddCell creates; a cell of
    // another depth would be overwritten wrongly.
    auto* pixels = static_cast<Uint32*>(cell->pixels);
    const int pitch = cell->pitch / 4;
    for (int y = 0; y < inner.h; ++y) {
        for (int x = 0; x < inner.w; ++x) {
            // The first test follows the falling diagonal, the second the rising one. With a
            // stroke of 8 the limit is 5, so each row inks up to 4 pixels to either side of a
            // diagonal.
            if (std::abs(x - y) < stroke / 2 + 1 || std::abs(x + y - (inner.w - 1)) < stroke / 2 + 1) {
                pixels[(inner.y + y) * pitch + inner.x + x] = ink;
            }
        }
    }
}

// The cache file: a header naming the font file and the layout, then each picture's key and the
// texels of its whole cell, then a checksum of all that precedes it.
constexpr std::string_view CACHE_MAGIC = "DaymergeEmojiCache1\n";
// ReadCache passes this as the size limit, so a damaged or foreign file cannot make it load an
// unbounded amount.
constexpr std::uintmax_t MAX_CACHE_BYTES = 64u * 1024u * 1024u;

// Each byte is mixed in before the multiplication, so the order of bytes matters as well as their
// values. The unsigned product wraps, which is well defined. Changing the constants makes existing
// cache files fail their check.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Lowest byte first, whatever the byte order of the machine: 0x0102 is stored as 02 01 00 00.
// TakeU32 must mirror this.
void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

// Reads from the front of `in`, which it shortens; false when too little is left.
bool TakeU32(std::string_view& in, std::uint32_t& value) {
    if (in.size() < 4) return false;
    value = 0;
    // Going through unsigned char stops a byte of 0x80 or more from being sign-extended over the
    // higher bits.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    return true;
}

// The result is a view into the same buffer as `in`, not a copy, so it holds only while that
// buffer lives. On failure both views are left as they were.
bool TakeBytes(std::string_view& in, std::size_t count, std::string_view& bytes) {
    if (in.size() < count) return false;
    bytes = in.substr(0, count);
    in.remove_prefix(count);
    return true;
}

}  // namespace

// Regions handed out point at textures owned here, so they must not outlive the atlas. The
// renderer is only borrowed and is not destroyed here.
struct EmojiAtlas::Impl {
    SDL_Renderer* renderer = nullptr;
    EmojiAtlasSettings settings;
    bool ttfStarted = false;
    TTF_Font* font = nullptr;
    // Set at the first attempt, successful or not, so a missing font is searched for and logged
    // once.
    bool fontTried = false;

    // Held by pointer so that growing the vector does not move a Texture that a region already
    // points to.
    std::vector<std::unique_ptr<Texture>> pages;
    int stride = 0;
    int cellsPerRow = 0;
    int cellsPerPage = 0;
    // Counts cells across all pages and advances only after a successful upload.
    int nextCell = 0;
    // Once a page could not be made, no further one is tried, which also keeps the error from
    // being logged for every emoji.
    bool pageFailed = false;
    std::optional<TextureRegion> placeholder;

    std::unordered_map<std::string, TextureRegion, StringHash, std::equal_to<>> glyphs;
    // Normalized keys that cannot be drawn; Find answers these with the placeholder without trying
    // again.
    std::unordered_set<std::string, StringHash, std::equal_to<>> missing;

    // The identity of the font file and layout the cached texels were rendered with.
    std::string cacheHeader;
    // Texels of whole cells by key, as read from the cache file and as rendered since.
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> cells;
    // Stays false when the pictures used all came from the cache, so WriteCache then leaves the
    // file alone.
    bool cacheChanged = false;
    std::size_t cachedCount = 0;

    // The font has to be closed before TTF_Quit shuts the library down. TTF_Quit runs only if
    // TTF_Init succeeded, even when no font was opened after it.
    ~Impl() {
        WriteCache();
        pages.clear();
        if (font != nullptr) TTF_CloseFont(font);
        if (ttfStarted) TTF_Quit();
    }

    // Brings the settings into range and derives the grid. It must run before a cell is placed or
    // the cache is read, since both depend on the stride.
    void Layout() {
        settings.cellSize = std::max(1, settings.cellSize);
        settings.padding = std::max(0, settings.padding);
        stride = settings.cellSize + 2 * settings.padding;
        SDL_RendererInfo info{};
        if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
            // A reported maximum of 0 states no limit, so the requested page size is kept for that
            // direction.
            const int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : settings.pageSize,
                                       info.max_texture_height > 0 ? info.max_texture_height : settings.pageSize);
            settings.pageSize = std::min(settings.pageSize, limit);
        }
        // A page holds at least one cell, even if that exceeds the renderer's limit; AddCell
        // divides by the counts below, which must not be zero.
        settings.pageSize = std::max(settings.pageSize, stride);
        // A height of zero or less asks for a square page.
        settings.pageHeight =
            std::clamp(settings.pageHeight <= 0 ? settings.pageSize : settings.pageHeight, stride, settings.pageSize);
        // The spare rows sit below the pictures of the first page, which stays within the limit.
        settings.firstPageSpare = std::clamp(settings.firstPageSpare, 0, settings.pageSize - settings.pageHeight);
        // With cells of 128 and padding of 2 the stride is 132, so a page of 2048 by 2048 holds 15
        // cells in a row and 225 in all.
        cellsPerRow = settings.pageSize / stride;
        cellsPerPage = cellsPerRow * (settings.pageHeight / stride);
    }

    // Opens the font on the first call; later calls return the same pointer, which is null after a
    // failure.
    TTF_Font* Font() {
        if (fontTried) return font;
        fontTried = true;
        if (TTF_Init() != 0) {
            log::Error("cannot start SDL_ttf: {}; every emoji is drawn as the placeholder", TTF_GetError());
            return nullptr;
        }
        ttfStarted = true;
        const std::filesystem::path path =
            settings.fontPath.empty() ? LocateFontFile(EmojiFontFile()) : settings.fontPath;
        if (path.empty()) {
            log::Error("no emoji font; every emoji is drawn as the placeholder");
            return nullptr;
        }
        if (auto problem = CheckRegularFile(path, MAX_BINARY_FILE_BYTES)) {
            log::Error("the emoji font {} cannot be read: {}; every emoji is drawn as the placeholder", path.string(),
                       *problem);
            return nullptr;
        }
        font = TTF_OpenFont(path.string().c_str(), EMOJI_FONT_SIZE);
        if (font == nullptr) {
            log::Error("cannot open the emoji font {}: {}; every emoji is drawn as the placeholder", path.string(),
                       TTF_GetError());
            return font;
        }
        // Read here because the cache is tied to the font file actually opened. Without a font the
        // header stays empty and no cache is written.
        ReadCache(path);
        return font;
    }

    // Fills `cells` only if the whole file passes its checks. Every other outcome leaves it empty,
    // and the pictures are rendered from the font.
    void ReadCache(const std::filesystem::path& fontFile) {
        if (settings.cacheFile.empty()) return;
        std::error_code ec;
        const auto fontBytes = std::filesystem::file_size(fontFile, ec);
        if (ec) return;
        const auto fontTime = std::filesystem::last_write_time(fontFile, ec);
        if (ec) return;
        // A change of the font's path, size or time, or of the cell layout, makes an old file
        // mismatch. The page size is left out because texels are kept per cell and fit on any
        // page.
        cacheHeader =
            fmt::format("{}font {} {} {}\nsize {} cell {} padding {}\n", CACHE_MAGIC,
                        std::filesystem::absolute(fontFile, ec).string(), fontBytes,
                        fontTime.time_since_epoch().count(), EMOJI_FONT_SIZE, settings.cellSize, settings.padding);
        // No file yet is normal and not logged; the header is already set, so pictures drawn in
        // this run will be saved.
        if (!std::filesystem::exists(settings.cacheFile, ec)) return;
        std::string error;
        auto content = ReadRegularFile(settings.cacheFile, MAX_CACHE_BYTES, &error);
        const char* why = nullptr;
        if (!content) {
            log::Warn("the emoji cache {} cannot be read ({}); the pictures are drawn anew",
                      settings.cacheFile.string(), error);
            return;
        }
        std::string_view in = *content;
        std::uint32_t sum[2] = {0, 0};
        if (in.size() < cacheHeader.size() + 8) {
            why = "is too short";
        } else {
            // TakeU32 shortens this separate view, so `in` still has its last 8 bytes and drops
            // them below, before the checksum is taken.
            std::string_view tail = in.substr(in.size() - 8);
            TakeU32(tail, sum[0]);
            TakeU32(tail, sum[1]);
            in.remove_suffix(8);
            const std::uint64_t expected = Checksum(in);
            if (sum[0] != static_cast<std::uint32_t>(expected) ||
                sum[1] != static_cast<std::uint32_t>(expected >> 32)) {
                why = "fails its checksum";
            } else if (in.substr(0, cacheHeader.size()) != cacheHeader) {
                // Another font file or layout: nothing in it fits, and it is simply replaced.
                cacheChanged = true;
                return;
            }
        }
        // The records carry no texel length; it follows from the stride. A stride of 132 gives
        // 69696 bytes per cell.
        const std::size_t cellBytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(stride) * 4u;
        // Collected aside so that a file found malformed halfway through contributes nothing.
        std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> read;
        if (why == nullptr) {
            in.remove_prefix(cacheHeader.size());
            while (!in.empty()) {
                std::uint32_t keyLength = 0;
                std::string_view key;
                std::string_view texels;
                // Leftover bytes too few for a full record also end up here, so the records must
                // fill the file exactly up to the checksum.
                if (!TakeU32(in, keyLength) || keyLength == 0 || keyLength > 256 || !TakeBytes(in, keyLength, key) ||
                    !TakeBytes(in, cellBytes, texels)) {
                    why = "is malformed";
                    break;
                }
                read.emplace(std::string(key), std::string(texels));
            }
        }
        if (why != nullptr) {
            log::Warn("the emoji cache {} {}; it is ignored and written anew", settings.cacheFile.string(), why);
            cacheChanged = true;
            return;
        }
        cells = std::move(read);
    }

    // Writes nothing unless there is something new and the header is known. Pictures read earlier
    // but unused in this run are written again, so they are not lost.
    void WriteCache() {
        if (!cacheChanged || cacheHeader.empty() || settings.cacheFile.empty()) return;
        if (auto problem = CheckReplaceableFile(settings.cacheFile)) {
            log::Warn("cannot keep the emoji pictures in {}: {}", settings.cacheFile.string(), *problem);
            return;
        }
        std::string out = cacheHeader;
        for (const auto& [key, texels] : cells) {
            PutU32(out, static_cast<std::uint32_t>(key.size()));
            out += key;
            out += texels;
        }
        // Taken before its own 8 bytes are appended, and stored low half first, as ReadCache
        // expects.
        const std::uint64_t sum = Checksum(out);
        PutU32(out, static_cast<std::uint32_t>(sum));
        PutU32(out, static_cast<std::uint32_t>(sum >> 32));
        // Written beside the target and renamed, so a failed write never leaves half a file.
        std::filesystem::path partial = settings.cacheFile;
        // This appends to the file name without a separator: emoji.bin becomes emoji.bin.partial
        // in the same directory.
        partial += ".partial";
        std::error_code ec;
        {
            std::ofstream file(partial, std::ios::binary | std::ios::trunc);
            file.write(out.data(), static_cast<std::streamsize>(out.size()));
            // Closed before the test, because buffered data may fail to reach the disk only at
            // this point.
            file.close();
            if (!file) {
                std::filesystem::remove(partial, ec);
                log::Warn("cannot keep the emoji pictures in {}", settings.cacheFile.string());
                return;
            }
        }
        std::filesystem::rename(partial, settings.cacheFile, ec);
        if (ec) {
            std::filesystem::remove(partial, ec);
            log::Warn("cannot keep the emoji pictures in {}: {}", settings.cacheFile.string(), ec.message());
        }
    }

    // Copies a cell surface's texels row by row (the surface's pitch may pad its rows).
    std::string CellTexels(const SDL_Surface* cell) const {
        std::string texels;
        const std::size_t row = static_cast<std::size_t>(stride) * 4u;
        texels.reserve(row * static_cast<std::size_t>(stride));
        for (int y = 0; y < stride; ++y) {
            texels.append(static_cast<const char*>(cell->pixels) + static_cast<std::ptrdiff_t>(y) * cell->pitch, row);
        }
        return texels;
    }

    bool AddPage() {
        if (pageFailed || renderer == nullptr) return false;
        const int width = settings.pageSize;
        // Only the first page gets the spare rows; the cell grid uses the page height alone and so
        // never reaches into them.
        const int height = settings.pageHeight + (pages.empty() ? settings.firstPageSpare : 0);
        SDL_Texture* native =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (native == nullptr) {
            pageFailed = true;
            log::Error("cannot make an emoji atlas page of {}x{}: {}; no more emoji are drawn", width, height,
                       SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        // Pictures are drawn at many sizes, so filter rather than pick the nearest texel.
        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
        pages.push_back(std::make_unique<Texture>(native, width, height));
        return true;
    }

    // Claims the next cell and uploads what `paint` draws into it; the padding goes up as well so
    // that filtering at a cell's edge reads transparent texels, whatever the page held before.
    template <typename Paint>
    std::optional<TextureRegion> AddCell(Paint&& paint) {
        // With 225 cells a page, 15 a row and a stride of 132, cell 242 is index 17 on page 1:
        // column 2, row 1, at (264, 132).
        const int page = nextCell / cellsPerPage;
        while (static_cast<int>(pages.size()) <= page) {
            if (!AddPage()) return std::nullopt;
        }
        const int index = nextCell % cellsPerPage;
        const SDL_Rect block{(index % cellsPerRow) * stride, (index / cellsPerRow) * stride, stride, stride};
        SurfacePtr cell(SDL_CreateRGBSurfaceWithFormat(0, stride, stride, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!cell) {
            log::Error("cannot make an emoji cell surface: {}", SDL_GetError());
            return std::nullopt;
        }
        SDL_FillRect(cell.get(), nullptr, 0);
        const SDL_Rect box{settings.padding, settings.padding, settings.cellSize, settings.cellSize};
        // When painting or uploading fails, the counter has not moved, so the next picture takes
        // this same cell.
        if (!paint(cell.get(), box)) return std::nullopt;
        if (SDL_UpdateTexture(pages[page]->Native(), &block, cell->pixels, cell->pitch) != 0) {
            log::Error("cannot upload an emoji to the atlas: {}", SDL_GetError());
            return std::nullopt;
        }
        ++nextCell;
        // The region leaves out the padding: a block at (264, 132) with a padding of 2 gives a
        // picture at (266, 134).
        return TextureRegion{pages[page].get(), {block.x + box.x, block.y + box.y, box.w, box.h}};
    }

    std::optional<TextureRegion> flat;

    TextureRegion Flat() {
        if (!flat) {
            // Asked for first so that the placeholder, not this white cell, takes the first cell.
            Placeholder();
            flat = AddCell([](SDL_Surface* cell, const SDL_Rect& box) {
                SDL_FillRect(cell, &box, SDL_MapRGBA(cell->format, 255, 255, 255, 255));
                return true;
            });
            // A failure is kept as an empty region, so the cell is not attempted again on each
            // call.
            if (!flat) flat = TextureRegion{};
        }
        return *flat;
    }

    TextureRegion Placeholder() {
        if (!placeholder) {
            // The placeholder takes the first cell, so it shares the page most pictures are on.
            placeholder = AddCell([](SDL_Surface* cell, const SDL_Rect& box) {
                DrawPlaceholder(cell, box);
                return true;
            });
            if (!placeholder) placeholder = TextureRegion{};
        }
        return *placeholder;
    }

    // The insertion succeeds only the first time, so each key is logged once.
    TextureRegion Missing(std::string_view key, std::string_view why) {
        if (missing.emplace(key).second) {
            log::Warn("emoji '{}' ({}) {}; it is drawn as the placeholder", Printable(key), CodePointList(key), why);
        }
        return Placeholder();
    }

    // Needs an open font, which Render makes sure of. Every code point that has a picture must be
    // in the font, so one unknown member refuses a whole sequence. A key of nothing but joiners
    // and selectors gives false.
    bool HasGlyphs(std::string_view key) {
        bool any = false;
        for (char32_t cp : utf8::Decode(key)) {
            if (IsJoinerOrSelector(cp)) continue;
            if (cp == utf8::REPLACEMENT || TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) == 0) return false;
            any = true;
        }
        return any;
    }

    // Find calls this for keys that are neither placed nor known as missing. A key enters `glyphs`
    // only after its cell was uploaded.
    TextureRegion Render(std::string_view key) {
        Placeholder();
        if (Font() == nullptr) {
            // Recorded without a warning, since Font() has already logged that every emoji becomes
            // the placeholder.
            missing.emplace(key);
            return Placeholder();
        }
        if (key.empty()) return Missing(key, "is empty");
        if (!HasGlyphs(key)) return Missing(key, "has no glyph in the emoji font");

        if (auto cached = cells.find(key); cached != cells.end()) {
            // Holds exactly stride by stride texels, whether ReadCache or CellTexels made it, so
            // the row copies below stay within it.
            const std::string& texels = cached->second;
            auto region = AddCell([&](SDL_Surface* cell, const SDL_Rect&) {
                const std::size_t row = static_cast<std::size_t>(stride) * 4u;
                for (int y = 0; y < stride; ++y) {
                    std::memcpy(static_cast<char*>(cell->pixels) + static_cast<std::ptrdiff_t>(y) * cell->pitch,
                                texels.data() + static_cast<std::size_t>(y) * row, row);
                }
                return true;
            });
            // The key is not marked as missing here, so a later lookup tries again.
            if (!region) return Placeholder();
            ++cachedCount;
            glyphs.emplace(std::string(key), *region);
            return *region;
        }

        const std::string text = PresentationText(key);
        SurfacePtr glyph(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!glyph) return Missing(key, fmt::format("could not be rendered ({})", TTF_GetError()));
        SurfacePtr argb;
        // SDL_SoftStretchLinear needs source and target in the same format, and the cells are
        // ARGB8888.
        if (glyph->format->format != SDL_PIXELFORMAT_ARGB8888) {
            argb.reset(SDL_ConvertSurfaceFormat(glyph.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!argb) return Missing(key, fmt::format("could not be converted ({})", SDL_GetError()));
            glyph = std::move(argb);
        }

#ifdef __EMSCRIPTEN__
        // The page's SDL_ttf has no text shaping, and without it a colour glyph comes inside a line box
        // far larger than the picture: fit the drawn pixels, as the desktop's box already is.
        const SDL_Rect source = DrawnBounds(*glyph);
#else
        const SDL_Rect source{0, 0, glyph->w, glyph->h};
#endif
        auto region = AddCell([&](SDL_Surface* cell, const SDL_Rect& box) {
            // Fit the glyph into the cell keeping its shape; never enlarge it, which would only blur.
            const float scale = std::min({1.0f, static_cast<float>(box.w) / static_cast<float>(source.w),
                                          static_cast<float>(box.h) / static_cast<float>(source.h)});
            // A glyph of 136 by 128 in a box of 128 is scaled by 0.94 to 128 by 120 and centred
            // with 4 rows free above and below. The minimum of 1 keeps a very thin glyph from
            // vanishing.
            const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.w) * scale)));
            const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.h) * scale)));
            SDL_Rect target{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
            if (SDL_SoftStretchLinear(glyph.get(), &source, cell, &target) != 0) {
                log::Error("cannot scale emoji '{}': {}", Printable(key), SDL_GetError());
                return false;
            }
            // The header is empty when no cache is in use, and then no texels are kept in memory.
            // The copy is taken after scaling, padding included, so a cached cell can be uploaded
            // as it is.
            if (!cacheHeader.empty()) {
                cells.insert_or_assign(std::string(key), CellTexels(cell));
                cacheChanged = true;
            }
            return true;
        });
        if (!region) return Placeholder();
        glyphs.emplace(std::string(key), *region);
        return *region;
    }
};

// Layout comes before Font because opening the font reads the cache, which needs the final stride
// and cell size.
EmojiAtlas::EmojiAtlas(SDL_Renderer* renderer, EmojiAtlasSettings settings) : m_impl(std::make_unique<Impl>()) {
    m_impl->renderer = renderer;
    m_impl->settings = std::move(settings);
    m_impl->Layout();
    m_impl->Font();
}

// Defined here, where Impl is a complete type, as its unique_ptr requires. Destroying Impl writes
// the cache.
EmojiAtlas::~EmojiAtlas() = default;

// Does the slow rendering ahead of use through Find and drops the regions; a repeated text costs
// just a lookup.
void EmojiAtlas::Preload(std::span<const std::string_view> emoji) {
    for (std::string_view text : emoji) Find(text);
}

TextureRegion EmojiAtlas::Find(std::string_view emoji) {
    // Most texts carry no selector; they are looked up as they are, without a copy.
    std::string normalized;
    // May come to view `normalized`, which is therefore declared outside the branch so that it
    // lives until the return.
    std::string_view key = emoji;
    if (emoji.find(VS16) != std::string_view::npos) {
        normalized = NormalizeKey(emoji);
        key = normalized;
    }
    if (auto it = m_impl->glyphs.find(key); it != m_impl->glyphs.end()) return it->second;
    if (m_impl->missing.find(key) != m_impl->missing.end()) return m_impl->Placeholder();
    return m_impl->Render(key);
}

TextureRegion EmojiAtlas::Placeholder() { return m_impl->Placeholder(); }

TextureRegion EmojiAtlas::FlatRegion() { return m_impl->Flat(); }

// Asks for the placeholder first because that creates the first page. With a page size of 2048, a
// height of 1024 and 512 spare rows the area is 2048 by 512 starting at row 1024. It is empty if
// there is no page or no spare.
TextureRegion EmojiAtlas::SpareArea() {
    m_impl->Placeholder();
    if (m_impl->pages.empty() || m_impl->settings.firstPageSpare <= 0) return {};
    return {m_impl->pages.front().get(),
            {0, m_impl->settings.pageHeight, m_impl->settings.pageSize, m_impl->settings.firstPageSpare}};
}

// Does not render: a text not looked up yet gives false, as does one drawn as the placeholder.
bool EmojiAtlas::Contains(std::string_view emoji) const {
    return m_impl->glyphs.find(NormalizeKey(emoji)) != m_impl->glyphs.end();
}

std::size_t EmojiAtlas::CachedCount() const { return m_impl->cachedCount; }
bool EmojiAtlas::FontLoaded() const { return m_impl->font != nullptr; }
// Counts placed emoji only; the placeholder and the white cell take up cells but are not included.
std::size_t EmojiAtlas::GlyphCount() const { return m_impl->glyphs.size(); }
std::size_t EmojiAtlas::PageCount() const { return m_impl->pages.size(); }
const EmojiAtlasSettings& EmojiAtlas::Settings() const { return m_impl->settings; }

// Removes the selector wherever it stands, not just at the end. Near the end substr returns fewer
// bytes, which cannot match, so the last bytes are copied normally.
std::string EmojiAtlas::NormalizeKey(std::string_view emoji) {
    std::string key;
    key.reserve(emoji.size());
    for (std::size_t i = 0; i < emoji.size();) {
        if (emoji.substr(i, VS16.size()) == VS16) {
            i += VS16.size();
            continue;
        }
        key += emoji[i++];
    }
    return key;
}

std::string EmojiAtlas::PresentationText(std::string_view key) {
    std::string text(key);
    // Only a key that is one single code point gets the selector back: a three-byte character
    // becomes six bytes, while longer sequences are rendered as the key stands. The empty test
    // comes first so that position 0 exists.
    if (!key.empty() && utf8::SequenceLength(key, 0) == key.size()) text += VS16;
    return text;
}

}  // namespace engine
