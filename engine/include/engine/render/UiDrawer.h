#pragma once
// Puts the interface's draw list on the screen: rectangles, pictures, texts and meshes in canvas order.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace ui {
class DrawList;
struct DrawItem;
}  // namespace ui

class EmojiAtlas;
class FontCache;
class RenderQueue;
class TextureLibrary;
struct Sprite;

/// Queues every item of an interface draw list in its order. Texts are laid out here with the
/// font cache, as `FontTextMeasurer` measured them: lines broken at the item's width when it
/// wraps, the block placed in the rectangle as its alignment says, each line a region of a text
/// atlas page. A text whose size changes from frame to frame (a popup scaling in) is drawn from a
/// few rendered sizes, scaled, rather than rendered anew every frame. Clipped rectangles,
/// pictures and texts are cut on the spot; clipped meshes are cut by the renderer.
class UiDrawer {
public:
    UiDrawer(EmojiAtlas& emoji, FontCache& text, TextureLibrary& textures)
        : m_emoji(&emoji), m_text(&text), m_textures(&textures) {}

    void Draw(RenderQueue& queue, const ui::DrawList& list);

private:
    TextureRegion Picture(const Sprite& sprite) const;
    void BeginFrame();
    int RenderPixels(const ui::DrawItem& item);
    void DrawText(RenderQueue& queue, const ui::DrawItem& item);

    EmojiAtlas* m_emoji;
    FontCache* m_text;
    TextureLibrary* m_textures;
    std::vector<Vertex> m_vertices;
    // The font size each text had in this frame and in the last, by the graphic that drew it.
    std::unordered_map<const void*, float> m_sizes;
    std::unordered_map<const void*, float> m_lastSizes;
};

/// Text measures from the real fonts, for the interface's layout in a window.
class FontTextMeasurer final : public ui::ITextMeasurer {
public:
    explicit FontTextMeasurer(FontCache& cache) : m_cache(&cache) {}
    float LineWidth(FontFace face, float size, std::string_view text) override;
    float LineHeight(FontFace face, float size) override;

private:
    FontCache* m_cache;
};

}  // namespace engine
