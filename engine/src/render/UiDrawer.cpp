#include "engine/render/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/EmojiAtlas.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

// Fonts are opened at whole pixel sizes; sizes below 1 draw nothing.
int FontPixels(float size) { return static_cast<int>(std::lround(size)); }

// The part of `rect` inside `clip`, with the texture rectangle cut to match; false when nothing is left.
bool Cut(RectF& rect, RectF& uv, const RectF& clip) {
    const float x0 = std::max(rect.x, clip.x);
    const float y0 = std::max(rect.y, clip.y);
    const float x1 = std::min(rect.x + rect.w, clip.x + clip.w);
    const float y1 = std::min(rect.y + rect.h, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0 || rect.w <= 0.0f || rect.h <= 0.0f) return false;
    const RectF cut{x0, y0, x1 - x0, y1 - y0};
    uv = {uv.x + (cut.x - rect.x) / rect.w * uv.w, uv.y + (cut.y - rect.y) / rect.h * uv.h, cut.w / rect.w * uv.w,
          cut.h / rect.h * uv.h};
    rect = cut;
    return true;
}

// The texture rectangle of a region, in 0..1 of its texture.
RectF RegionUv(const TextureRegion& region) {
    const auto tw = static_cast<float>(region.texture->Width());
    const auto th = static_cast<float>(region.texture->Height());
    if (region.source.w <= 0 || region.source.h <= 0 || tw <= 0.0f || th <= 0.0f) return {0, 0, 1, 1};
    return {static_cast<float>(region.source.x) / tw, static_cast<float>(region.source.y) / th,
            static_cast<float>(region.source.w) / tw, static_cast<float>(region.source.h) / th};
}

void AddQuad(RenderQueue& queue, const Texture* texture, RectF rect, RectF uv, Color color, const ui::DrawItem& item) {
    if (item.clipped && !Cut(rect, uv, item.clip)) return;
    queue.AddQuad(texture,
                  {Vec2{rect.x, rect.y}, Vec2{rect.x + rect.w, rect.y}, Vec2{rect.x + rect.w, rect.y + rect.h},
                   Vec2{rect.x, rect.y + rect.h}},
                  uv, color);
}

}  // namespace

TextureRegion UiDrawer::Picture(const Sprite& sprite) const {
    if (sprite.IsEmoji()) return m_emoji->Find(sprite.emoji);
    if (sprite.texture.empty()) return {};
    if (const Texture* texture = m_textures->Find(sprite.texture)) {
        return {texture, {sprite.region.x, sprite.region.y, sprite.region.width, sprite.region.height}};
    }
    return m_emoji->Placeholder();
}

void UiDrawer::Draw(RenderQueue& queue, const ui::DrawList& list) {
    BeginFrame();
    for (const ui::DrawItem& item : list.Items()) {
        switch (item.kind) {
            case ui::DrawKind::Rect:
                AddQuad(queue, nullptr, item.rect, {0, 0, 1, 1}, item.color, item);
                break;
            case ui::DrawKind::Sprite: {
                if (item.sprite == nullptr) break;
                const TextureRegion region = Picture(*item.sprite);
                if (region.IsEmpty()) break;
                const RectF whole = RegionUv(region);
                const RectF uv{whole.x + item.uv.x * whole.w, whole.y + item.uv.y * whole.h, item.uv.w * whole.w,
                               item.uv.h * whole.h};
                AddQuad(queue, region.texture, item.rect, uv, item.color, item);
                break;
            }
            case ui::DrawKind::Text:
                DrawText(queue, item);
                break;
            case ui::DrawKind::Mesh: {
                const auto vertices = list.Vertices(item);
                const auto indices = list.Indices(item);
                TextureRegion region;
                if (item.sprite != nullptr && !item.sprite->IsEmpty()) region = Picture(*item.sprite);
                const Texture* texture = region.IsEmpty() ? nullptr : region.texture;
                m_vertices.assign(vertices.begin(), vertices.end());
                if (texture != nullptr) {
                    // Texture coordinates are of the picture; the picture is a part of its page.
                    const RectF whole = RegionUv(region);
                    for (Vertex& v : m_vertices) v.uv = {whole.x + v.uv.x * whole.w, whole.y + v.uv.y * whole.h};
                }
                if (item.clipped) queue.SetClip(item.clip);
                queue.AddMesh(m_vertices, indices, texture);
                if (item.clipped) queue.SetClip(std::nullopt);
                break;
            }
        }
    }
}

void UiDrawer::BeginFrame() {
    // Texts not drawn in the last frame are forgotten, so the table stays as small as the screen.
    std::swap(m_sizes, m_lastSizes);
    m_sizes.clear();
}

int UiDrawer::RenderPixels(const ui::DrawItem& item) {
    const float size = item.fontSize;
    const void* key =
        item.graphic != nullptr ? static_cast<const void*>(item.graphic) : static_cast<const void*>(item.text.data());
    m_sizes[key] = size;
    const auto last = m_lastSizes.find(key);
    const bool changing = last != m_lastSizes.end() && std::abs(last->second - size) > 0.01f;
    if (!changing || size <= 16.0f) return FontPixels(size);
    // A text that grows or shrinks (a popup scaling in) is rendered at a few sizes only, each
    // about a tenth apart, and its quads scaled to the size of the frame; at rest it is
    // rendered at its exact size again.
    const float step = std::pow(1.1f, std::round(std::log(size) / std::log(1.1f)));
    return std::max(1, static_cast<int>(std::lround(step)));
}

void UiDrawer::DrawText(RenderQueue& queue, const ui::DrawItem& item) {
    if (item.text.empty() || FontPixels(item.fontSize) <= 0 || item.color.a <= 0.0f) return;
    const int pixels = RenderPixels(item);
    // Rendered size against the asked size: quads and the wrap width scale by it.
    const float scale = item.fontSize / static_cast<float>(pixels);
    TextStyle line;
    line.face = item.font;
    line.size = pixels;
    TextStyle block = line;
    block.wrapWidth = item.wrap ? static_cast<int>(std::floor(item.rect.w / scale)) : 0;
    const auto lines = m_text->Wrap(block, item.text);
    const float step = static_cast<float>(m_text->LineHeight(item.font, pixels)) * item.lineSpacing * scale;
    const float height = step * static_cast<float>(lines.size());
    const float top = item.rect.y + (item.rect.h - height) * ui::VerticalFactorFromTop(item.alignment);
    const float across = ui::HorizontalFactor(item.alignment);
    const bool exact = std::abs(scale - 1.0f) < 0.02f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const TextureRegion region = m_text->Get(line, lines[i]);
        if (region.IsEmpty()) continue;
        const float w = static_cast<float>(region.source.w) * scale;
        const float h = static_cast<float>(region.source.h) * scale;
        RectF at{item.rect.x + (item.rect.w - w) * across, top + step * static_cast<float>(i) + (step - h) * 0.5f, w,
                 h};
        if (exact) {
            // Whole pixels, texel for texel: a fractional place would blur every glyph.
            at = {std::round(at.x), std::round(at.y), static_cast<float>(region.source.w),
                  static_cast<float>(region.source.h)};
        }
        AddQuad(queue, region.texture, at, RegionUv(region), item.color, item);
    }
}

float FontTextMeasurer::LineWidth(FontFace face, float size, std::string_view text) {
    const int pixels = FontPixels(size);
    if (pixels <= 0 || text.empty()) return 0.0f;
    TextStyle style;
    style.face = face;
    style.size = pixels;
    // Measured at the whole size the text is drawn with, then scaled to the size asked about.
    return static_cast<float>(m_cache->Measure(style, text).x) * size / static_cast<float>(pixels);
}

float FontTextMeasurer::LineHeight(FontFace face, float size) {
    const int pixels = FontPixels(size);
    if (pixels <= 0) return 0.0f;
    return static_cast<float>(m_cache->LineHeight(face, pixels)) * size / static_cast<float>(pixels);
}

}  // namespace engine
