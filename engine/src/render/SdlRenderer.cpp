// The SDL2 drawing layer.
//
// Implemented:
//  - a resizable, high-DPI aware window (an accelerated renderer, else SDL's software one), or an
//    off-screen software target in memory that needs no display at all;
//  - filled rectangles, texture regions with colour and opacity, emoji pictures from the atlas,
//    cached text, and triangle meshes through SDL_RenderGeometry;
//  - draw calls and texture switches counted per frame;
//  - the drawn pixels read back, and saved as a PNG.
// Missing:
//  - rotated or flipped sprites (a mesh draws a rotated shape);
//  - render-to-texture and blend modes other than alpha blending (clipping is to one rectangle);
//  - window events and the frame clock, which belong to the window backend (engine/app/SdlBackend).

#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/RegularFile.h"

namespace engine {
namespace {

// Rounded half up by adding a half and truncating (the clamped value is never negative), which
// costs no call to lround per channel; NaN reads as 0.
Uint8 ToByte(float channel) {
    const float scaled = channel > 0.0f ? std::min(channel, 1.0f) * 255.0f + 0.5f : 0.0f;
    return static_cast<Uint8>(scaled);
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

constexpr std::string_view NO_DISPLAY =
    "cannot open a window, no display is available (neither DISPLAY nor WAYLAND_DISPLAY names one)";

std::string SdlError(std::string_view what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

struct SdlRenderer::Impl {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<EmojiAtlas> emoji;
    std::unique_ptr<FontCache> text;

    FrameStats current;
    FrameStats last;
    const SDL_Texture* boundTexture = nullptr;
    bool anyDrawn = false;
    bool badMeshLogged = false;
    std::vector<SDL_Vertex> scratch;

    ~Impl() {
        // Textures go before the renderer that owns them.
        emoji.reset();
        text.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (target != nullptr) SDL_FreeSurface(target);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Count(const SDL_Texture* texture) {
        ++current.drawCalls;
        if (!anyDrawn || texture != boundTexture) ++current.textureSwitches;
        anyDrawn = true;
        boundTexture = texture;
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

RendererResult SdlRenderer::Create(const RendererSettings& settings) {
    if (settings.size.x <= 0 || settings.size.y <= 0) {
        return {nullptr, "cannot open a renderer of " + std::to_string(settings.size.x) + "x" +
                             std::to_string(settings.size.y) + ": both sides must be positive"};
    }
    auto impl = std::make_unique<Impl>();
    if (settings.offscreen) {
        impl->target =
            SDL_CreateRGBSurfaceWithFormat(0, settings.size.x, settings.size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        if (impl->target == nullptr) return {nullptr, SdlError("cannot make the off-screen target")};
        impl->renderer = SDL_CreateSoftwareRenderer(impl->target);
        if (impl->renderer == nullptr) return {nullptr, SdlError("cannot make the off-screen renderer")};
    } else {
#if defined(__linux__)
        // Probing for a display that is not named only prints the probing libraries' complaints.
        if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && SDL_getenv("DISPLAY") == nullptr &&
            SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
            return {nullptr, std::string(NO_DISPLAY)};
        }
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return {nullptr, SdlError("cannot open a window, no display is available")};
        }
        impl->videoStarted = true;
        // Without a display SDL falls back to drivers that draw nowhere; a window there would be
        // invisible, so it counts as no display unless those drivers were asked for by name.
        const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
            return {nullptr, std::string(NO_DISPLAY)};
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
        impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.size.x, settings.size.y, flags);
        if (impl->window == nullptr) return {nullptr, SdlError("cannot open a window")};
        const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (impl->renderer == nullptr) {
            log::Warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
            impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (impl->renderer == nullptr) return {nullptr, SdlError("cannot make a renderer for the window")};
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    log::Info("drawing with SDL's {} renderer into {} of {}x{} pixels", info.name != nullptr ? info.name : "unknown",
              settings.offscreen ? "an off-screen target" : "a window", w, h);
    impl->emoji = std::make_unique<EmojiAtlas>(impl->renderer, settings.emoji);
    impl->text = std::make_unique<FontCache>(impl->renderer, settings.text);
    // Short texts go into the rows the pictures leave free, so one texture serves both.
    impl->text->ShareArea(impl->emoji->SpareArea());
    return {std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl))), {}};
}

void SdlRenderer::BeginFrame(Color background) {
    m_impl->text->BeginFrame();
    m_impl->current = {};
    m_impl->anyDrawn = false;
    const SDL_Color c = ToSdl(background);
    SDL_SetRenderDrawColor(m_impl->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_impl->renderer);
}

void SdlRenderer::EndFrame() {
    Present();
    m_impl->text->EndFrame();
}

void SdlRenderer::Present() {
    SDL_RenderPresent(m_impl->renderer);
    m_impl->last = m_impl->current;
}

void SdlRenderer::DrawRect(const RectF& rect, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_impl->renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(m_impl->renderer, &r);
    m_impl->Count(nullptr);
}

void SdlRenderer::DrawSprite(const TextureRegion& region, const RectF& dest, Color tint) {
    if (region.IsEmpty() || !*region.texture) return;
    SDL_Texture* texture = region.texture->Native();
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_Rect source{region.source.x, region.source.y, region.source.w, region.source.h};
    const SDL_FRect target{dest.x, dest.y, dest.w, dest.h};
    // A region without a size stands for the whole texture.
    SDL_RenderCopyF(m_impl->renderer, texture, region.source.w > 0 && region.source.h > 0 ? &source : nullptr, &target);
    m_impl->Count(texture);
}

void SdlRenderer::DrawEmoji(std::string_view emoji, const RectF& dest, Color tint) {
    DrawSprite(m_impl->emoji->Find(emoji), dest, tint);
}

Vec2Int SdlRenderer::DrawText(std::string_view text, Vec2 position, const TextStyle& style) {
    const TextureRegion region = m_impl->text->Get(style, text);
    if (region.IsEmpty()) return {};
    const Vec2Int size{region.source.w, region.source.h};
    float x = position.x;
    if (style.align == TextAlign::Center) x -= static_cast<float>(size.x) * 0.5f;
    if (style.align == TextAlign::Right) x -= static_cast<float>(size.x);
    // Text is drawn texel for texel; a fractional position would smear every glyph.
    const RectF dest{std::round(x), std::round(position.y), static_cast<float>(size.x), static_cast<float>(size.y)};
    DrawSprite(region, dest, style.color);
    return size;
}

void SdlRenderer::DrawMesh(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture) {
    if (vertices.empty()) return;
    const auto count = static_cast<int>(vertices.size());
    const bool fits = indices.empty()
                          ? vertices.size() % 3 == 0
                          : indices.size() % 3 == 0 && std::all_of(indices.begin(), indices.end(),
                                                                   [count](int i) { return i >= 0 && i < count; });
    if (!fits) {
        if (!std::exchange(m_impl->badMeshLogged, true)) {
            log::Error("a mesh of {} vertices and {} indices is not a list of triangles over its vertices; not drawn",
                       vertices.size(), indices.size());
        }
        return;
    }
    auto& scratch = m_impl->scratch;
    scratch.resize(vertices.size());
    // The vertices of a batch mostly share a few colours: each run of one colour converts once.
    Color lastColor = vertices[0].color;
    SDL_Color lastSdl = ToSdl(lastColor);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        if (!(v.color == lastColor)) {
            lastColor = v.color;
            lastSdl = ToSdl(lastColor);
        }
        scratch[i] = SDL_Vertex{{v.position.x, v.position.y}, lastSdl, {v.uv.x, v.uv.y}};
    }
    SDL_Texture* native = texture != nullptr ? texture->Native() : nullptr;
    if (native != nullptr) {
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
    }
    SDL_RenderGeometry(m_impl->renderer, native, scratch.data(), count, indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    m_impl->Count(native);
}

void SdlRenderer::SetClip(const std::optional<RectF>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_impl->renderer, nullptr);
        return;
    }
    // Whole pixels that the rectangle covers at least half of.
    const int x0 = static_cast<int>(std::lround(clip->x));
    const int y0 = static_cast<int>(std::lround(clip->y));
    const SDL_Rect rect{x0, y0, std::max(0, static_cast<int>(std::lround(clip->x + clip->w)) - x0),
                        std::max(0, static_cast<int>(std::lround(clip->y + clip->h)) - y0)};
    SDL_RenderSetClipRect(m_impl->renderer, &rect);
}

std::optional<Image> SdlRenderer::ReadPixels(std::string* error) {
    const Vec2Int size = OutputSize();
    Image image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    if (image.pixels.empty() ||
        SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), size.x * 4) != 0) {
        if (error != nullptr) *error = SdlError("cannot read the drawn pixels");
        return std::nullopt;
    }
    return image;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
    auto image = ReadPixels(error);
    if (!image) return false;
    return SaveImagePng(*image, path, error);
}

bool SaveImagePng(const Image& image, const std::filesystem::path& path, std::string* error) {
    // SDL only reads the pixels; the surface borrows them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        if (error != nullptr) *error = SdlError("cannot wrap the pixels for saving");
        return false;
    }
    if (auto problem = CheckReplaceableFile(path)) {
        SDL_FreeSurface(surface);
        if (error != nullptr) *error = "cannot write " + path.string() + ": " + *problem;
        return false;
    }
    // Written beside the target and renamed, so a failed write never leaves half a picture.
    std::filesystem::path partial = path;
    partial += ".partial";
    SDL_ClearError();
    errno = 0;
    const bool written = IMG_SavePNG(surface, partial.string().c_str()) == 0;
    // SDL's message for a file it cannot open is often empty; the system's reason is kept then.
    const int savedErrno = errno;
    std::string saveError = written ? std::string() : IMG_GetError();
    if (!written && saveError.empty()) saveError = savedErrno != 0 ? std::strerror(savedErrno) : "unknown error";
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (!written) {
        std::filesystem::remove(partial, ec);
        if (error != nullptr) *error = "cannot write " + path.string() + ": " + saveError;
        return false;
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        if (error != nullptr) *error = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

Vec2Int SdlRenderer::OutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return {w, h};
}

Vec2Int SdlRenderer::WindowSize() const {
    if (m_impl->window == nullptr) return OutputSize();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_impl->window, &w, &h);
    return {w, h};
}

bool SdlRenderer::IsOffscreen() const { return m_impl->window == nullptr; }

bool SdlRenderer::IsAccelerated() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m_impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}
const FrameStats& SdlRenderer::CurrentFrame() const { return m_impl->current; }
const FrameStats& SdlRenderer::LastFrame() const { return m_impl->last; }
EmojiAtlas& SdlRenderer::Emoji() { return *m_impl->emoji; }
FontCache& SdlRenderer::Text() { return *m_impl->text; }
SDL_Renderer* SdlRenderer::NativeRenderer() const { return m_impl->renderer; }
SDL_Window* SdlRenderer::NativeWindow() const { return m_impl->window; }

}  // namespace engine
