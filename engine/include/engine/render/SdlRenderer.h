#pragma once
// The drawing layer over SDL_Renderer: a window or an off-screen target, with per-frame counts.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/EmojiAtlas.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Texture;

/// How the renderer is opened.
struct RendererSettings {
    std::string title = "Daymerge";
    Vec2Int size{540, 960};  ///< window size in points, or the off-screen target in pixels
    bool offscreen = false;  ///< draw into a memory target; needs no display
    bool hidden = false;     ///< open the window without showing it
    bool vsync = true;
    EmojiAtlasSettings emoji;
    FontCacheSettings text;
};

/// What one frame drew. A texture switch is a draw whose texture differs from the previous
/// draw's (no texture counts as one kind); it is what ends a batch on the GPU.
struct FrameStats {
    int drawCalls = 0;
    int textureSwitches = 0;
};

class SdlRenderer;

/// A renderer, or the reason none could be made (for example no display).
struct RendererResult {
    std::unique_ptr<SdlRenderer> renderer;
    std::string error;

    explicit operator bool() const { return renderer != nullptr; }
};

/// Writes pixels as a PNG file (beside the target first, then renamed, so a failed write leaves
/// no half picture); false with `error` filled when it cannot.
bool SaveImagePng(const Image& image, const std::filesystem::path& path, std::string* error = nullptr);

/// Draws sprites, text, rectangles and meshes in output pixels, (0, 0) at the top left, in call
/// order; counts draw calls and texture switches per frame; reads back and saves the picture.
/// Main thread only.
class SdlRenderer {
public:
    /// Opens a resizable, high-DPI aware window, or an off-screen target. Never throws: a missing
    /// display or a failing driver answers an error text.
    static RendererResult Create(const RendererSettings& settings = {});
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Starts a frame: clears to `background` and resets the frame's counts. Texts handed out
    /// from here on stay valid until EndFrame.
    void BeginFrame(Color background);
    /// Shows the frame (window), keeps its counts as LastFrame() and lets the texts of the frame go.
    void EndFrame();
    /// Shows the frame and keeps its counts, but keeps its texts valid until the text cache's
    /// EndFrame (Text().EndFrame()), so that the frame can be drawn again.
    void Present();

    void DrawRect(const RectF& rect, Color color);
    /// Draws a texture region stretched over `dest`, multiplied by `tint` (alpha is the opacity).
    void DrawSprite(const TextureRegion& region, const RectF& dest, Color tint = Color::White());
    /// Draws the atlas picture of an emoji text.
    void DrawEmoji(std::string_view emoji, const RectF& dest, Color tint = Color::White());
    /// Draws a text; `position` is the top-left, top-centre or top-right of the text block as the
    /// style's alignment says. Answers the size drawn.
    Vec2Int DrawText(std::string_view text, Vec2 position, const TextStyle& style);
    /// Draws triangles; with no indices every three vertices make one. A mesh whose indices point
    /// past its vertices is not drawn (logged once).
    void DrawMesh(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture = nullptr);

    /// Limits the draws that follow to `clip` (pixels); nothing: the whole output.
    void SetClip(const std::optional<RectF>& clip);

    /// What has been drawn so far. In a window, call it before EndFrame: a shown frame's pixels
    /// are gone.
    std::optional<Image> ReadPixels(std::string* error = nullptr);
    /// Writes ReadPixels() as a PNG file; false (and `error` filled) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);

    /// Size of the drawing area in pixels (larger than WindowSize on a high-DPI screen).
    Vec2Int OutputSize() const;
    /// Size of the window in points; the output size off-screen.
    Vec2Int WindowSize() const;
    bool IsOffscreen() const;
    /// Whether a GPU draws (not SDL's software renderer).
    bool IsAccelerated() const;

    const FrameStats& CurrentFrame() const;
    const FrameStats& LastFrame() const;

    EmojiAtlas& Emoji();
    FontCache& Text();

    /// The SDL objects, for the window backend's event handling; the window is null off-screen.
    SDL_Renderer* NativeRenderer() const;
    SDL_Window* NativeWindow() const;

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
