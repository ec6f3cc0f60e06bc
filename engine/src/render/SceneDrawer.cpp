/*
 * Turns the visible renderers of the loaded scenes into quads and triangle meshes in screen pixels
 * and hands them to a RenderQueue. Draw is the way in: it checks the camera, has Collect rebuild
 * the sorted list, then passes each entry to the helper for its concrete type. The helpers look up
 * a picture through RegionOf where they need one, place corners with the camera's WorldToScreen
 * and add to the queue in list order. Shapes, particles and tiles build their triangles in the
 * shared m_vertices and m_indices, so a helper has to clear both before filling them.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/EmojiAtlas.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TiledSpriteRenderer.h"

namespace engine {
namespace {

// Multiplies channel by channel, alpha included: white leaves a colour unchanged, and two alphas
// of 0.5 give 0.25.
Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Factor from degrees to radians, for the angles given to cos and sin: 90 * DEGREES is pi / 2.
constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;

// Whether a box of screen pixels meets the screen: what lies wholly outside is not queued.
bool OnScreen(float x0, float y0, float x1, float y1, Vec2Int screen) {
    // Touching counts as meeting: a box that ends exactly at x = 0 or starts exactly at the
    // screen's width still passes.
    return x1 >= 0.0f && y1 >= 0.0f && x0 <= static_cast<float>(screen.x) && y0 <= static_cast<float>(screen.y);
}

}  // namespace

// Rebuilds the list from nothing on each call, so renderer pointers gathered for an earlier frame
// are not used again.
void SceneDrawer::Collect() {
    m_entries.clear();
    auto& scenes = SceneManager::Instance();
    int sequence = 0;
    auto collectScene = [&](const Scene& scene) {
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            for (Renderer* renderer : scene.RootAt(r).GetComponentsInChildren<Renderer>()) {
                // Hidden renderers are dropped here, so the drawing helpers need not ask about
                // visibility.
                if (renderer->IsVisible()) m_entries.push_back({renderer, renderer->SortingOrder(), sequence++});
            }
        }
    };
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) collectScene(scenes.GetSceneAt(i));
    // The persistent scene is walked last, so among renderers of equal sorting order its own are
    // queued after those of the other scenes.
    collectScene(scenes.PersistentScene());
    // The sort must be stable: equal orders keep the order of the walk above. With an unstable
    // sort, overlapping renderers of the same order could swap places from frame to frame.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

// Queues one frame as this camera sees it. m_drawn restarts at zero before the early return, so a
// call that draws nothing does not leave the previous frame's count behind.
void SceneDrawer::Draw(RenderQueue& list, const Camera& camera) {
    m_drawn = 0;
    const Vec2Int screen = camera.ScreenSize();
    // Both values go into pixelsPerUnit below; a size of zero would divide by zero, and a window
    // without area has nothing to show.
    if (screen.x <= 0 || screen.y <= 0 || camera.OrthographicSize() <= 0.0f) return;
    Collect();
    // The orthographic size is half the visible height in world units: a screen 720 pixels high
    // with a size of 5 shows 10 units, so a unit is 72 pixels.
    const float pixelsPerUnit = static_cast<float>(screen.y) / (2.0f * camera.OrthographicSize());
    for (const Entry& entry : m_entries) {
        // The first cast that succeeds decides the helper. Sprites and shapes report whether they
        // queued anything, and a false skips the count; particle systems and tiled sprites return
        // nothing and are counted once handled.
        if (const auto* sprite = ComponentCast<SpriteRenderer>(entry.renderer)) {
            if (!DrawSprite(list, *sprite, camera)) continue;
        } else if (const auto* shape = ComponentCast<ShapeRenderer>(entry.renderer)) {
            if (!DrawShape(list, *shape, camera, pixelsPerUnit)) continue;
        } else if (const auto* particles = ComponentCast<ParticleSystem>(entry.renderer)) {
            DrawParticles(list, *particles, camera, pixelsPerUnit);
        } else if (const auto* tiles = ComponentCast<TiledSpriteRenderer>(entry.renderer)) {
            DrawTiles(list, *tiles, camera, pixelsPerUnit);
        } else {
            continue;
        }
        ++m_drawn;
    }
}

// Emoji sprites go to the atlas, others are looked up in the texture library by their texture. A
// texture that is not found becomes the atlas's placeholder, so the sprite still gets a picture.
TextureRegion SceneDrawer::RegionOf(const Sprite& sprite) const {
    if (sprite.IsEmoji()) return m_emoji->Find(sprite.emoji);
    if (const Texture* texture = m_textures->Find(sprite.texture)) {
        return {texture, {sprite.region.x, sprite.region.y, sprite.region.width, sprite.region.height}};
    }
    return m_emoji->Placeholder();
}

// Queues the sprite as one textured quad. Returns false, with nothing queued, if it has no usable
// texture or lies off the screen.
bool SceneDrawer::DrawSprite(RenderQueue& list, const SpriteRenderer& renderer, const Camera& camera) const {
    const Sprite& sprite = renderer.GetSprite();
    const TextureRegion region = RegionOf(sprite);
    // The order matters: the second test dereferences the texture pointer, so the empty region has
    // to be ruled out first.
    if (region.IsEmpty() || !*region.texture) return false;

    const Transform& transform = renderer.GetTransform();
    const Vec3 scale = transform.WorldScale();
    // The sign of the scale is kept. A negative x scale swaps the left and right corners while the
    // texture coordinates stay put, which mirrors the picture.
    const float w = sprite.size.x * scale.x;
    const float h = sprite.size.y * scale.y;
    // The pivot is a fraction of the size and lands on the transform's position: with a width of 2
    // and a pivot of 0.25 the quad runs from -0.5 to 1.5.
    const float x0 = -sprite.pivot.x * w;
    const float x1 = x0 + w;
    const float y0 = -sprite.pivot.y * h;
    const float y1 = y0 + h;
    const float angle = transform.Angle() * DEGREES;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vec3 origin = transform.Position();
    // Turns a local point about the pivot, moves it to the world position, then projects it. The
    // rotation happens in world space, so the angle needs no sign change for the screen here.
    auto toScreen = [&](float x, float y) {
        const Vec3 world{origin.x + x * c - y * s, origin.y + x * s + y * c, origin.z};
        return camera.WorldToScreen(world).XY();
    };

    const auto tw = static_cast<float>(region.texture->Width());
    const auto th = static_cast<float>(region.texture->Height());
    RectF uv{0, 0, 1, 1};
    // A region without a size stands for the whole texture and keeps the full 0 to 1 range.
    // Otherwise texels become fractions: x 64 and width 32 in a texture 256 wide give 0.25 and
    // 0.125.
    if (region.source.w > 0 && region.source.h > 0) {
        uv = {static_cast<float>(region.source.x) / tw, static_cast<float>(region.source.y) / th,
              static_cast<float>(region.source.w) / tw, static_cast<float>(region.source.h) / th};
    }
    // The upper world edge, y1, comes first because world y runs up and screen y down: unturned
    // and unmirrored, the corners go clockwise from the top left.
    const std::array<Vec2, 4> corners{toScreen(x0, y1), toScreen(x1, y1), toScreen(x1, y0), toScreen(x0, y0)};
    float left = corners[0].x;
    float top = corners[0].y;
    float right = left;
    float bottom = top;
    // A turned quad is tested by the upright box around its four corners. That box can meet the
    // screen when the quad itself does not, but it cannot miss a visible quad.
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        top = std::min(top, corner.y);
        right = std::max(right, corner.x);
        bottom = std::max(bottom, corner.y);
    }
    if (!OnScreen(left, top, right, bottom, camera.ScreenSize())) return false;
    list.AddQuad(region.texture, corners, uv, renderer.GetColor());
    return true;
}

// Converts the style from world units to a RoundedRectMesh in pixels and lets AppendRoundedRect
// build the triangles. Returns false if the shape lies off the screen.
bool SceneDrawer::DrawShape(RenderQueue& list, const ShapeRenderer& renderer, const Camera& camera,
                            float pixelsPerUnit) {
    const ShapeStyle& style = renderer.Style();
    const Transform& transform = renderer.GetTransform();
    const Vec3 scale = transform.WorldScale();
    // AppendRoundedRect draws nothing for sides that are not positive, so sizes use the scale
    // without its sign. The pivot offset below keeps the sign, so mirroring still moves the centre
    // to the other side.
    const float sx = std::abs(scale.x);
    const float sy = std::abs(scale.y);
    const float angle = transform.Angle() * DEGREES;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The pivot moves the shape's centre off the transform's position.
    const float ox = (0.5f - style.pivot.x) * style.size.x * scale.x;
    const float oy = (0.5f - style.pivot.y) * style.size.y * scale.y;
    const Vec3 origin = transform.Position();
    const Vec3 centre{origin.x + ox * c - oy * s, origin.y + ox * s + oy * c, origin.z};

    const Color tint = renderer.GetColor();
    // Radius, stroke and dashes have one value for both axes, so they follow the smaller scale: a
    // shape scaled 3 by 1 keeps round corners and an even stroke instead of stretched ones.
    const float unitScale = std::min(sx, sy) * pixelsPerUnit;
    RoundedRectMesh mesh;
    mesh.center = camera.WorldToScreen(centre).XY();
    mesh.size = {style.size.x * sx * pixelsPerUnit, style.size.y * sy * pixelsPerUnit};
    mesh.radius = style.cornerRadius * unitScale;
    // The mesh is turned in screen space, where y runs down, so the world angle changes sign.
    mesh.angle = -angle;
    mesh.fillTop = Tint(style.fill, tint);
    mesh.fillBottom = Tint(style.fillBottom, tint);
    mesh.strokeWidth = style.strokeWidth * unitScale;
    mesh.stroke = Tint(style.strokeColor, tint);
    mesh.dashed = style.strokeStyle == StrokeStyle::Dashed;
    mesh.dashLength = style.dashLength * unitScale;
    // The shadow is given in world units and ignores the object's scale and turn, so it falls the
    // same way for a rotated shape. Only y flips for the screen.
    mesh.shadowOffset = Vec2{style.shadowOffset.x, -style.shadowOffset.y} * pixelsPerUnit;
    mesh.shadow = Tint(style.shadowColor, tint);
    mesh.shadowSoftness = style.shadowSoftness * pixelsPerUnit;
    // Everything the mesh covers (turned any way, with its stroke and its shadow) lies within
    // this distance of its centre.
    const float reach = 0.5f * std::hypot(mesh.size.x, mesh.size.y) + std::abs(mesh.strokeWidth) +
                        std::hypot(mesh.shadowOffset.x, mesh.shadowOffset.y) + std::abs(mesh.shadowSoftness);
    if (!OnScreen(mesh.center.x - reach, mesh.center.y - reach, mesh.center.x + reach, mesh.center.y + reach,
                  camera.ScreenSize()))
        return false;
    m_vertices.clear();
    m_indices.clear();
    AppendRoundedRect(mesh, m_vertices, m_indices);
    list.AddMesh(m_vertices, m_indices, nullptr);
    return true;
}

// Puts all particles of the system into a single mesh with one texture, instead of a quad for
// each.
void SceneDrawer::DrawParticles(RenderQueue& list, const ParticleSystem& system, const Camera& camera,
                                float pixelsPerUnit) {
    const ParticleSystemSettings& settings = system.Settings();
    // Without a picture a particle is a flat square from the atlas's white cell, so it still
    // shares the texture of everything around it.
    const TextureRegion region = settings.sprite.IsEmpty() ? m_emoji->FlatRegion() : RegionOf(settings.sprite);
    if (region.IsEmpty() || !*region.texture) return;
    const auto tw = static_cast<float>(region.texture->Width());
    const auto th = static_cast<float>(region.texture->Height());
    const float u0 = static_cast<float>(region.source.x) / tw;
    const float v0 = static_cast<float>(region.source.y) / th;
    const float u1 = static_cast<float>(region.source.x + region.source.w) / tw;
    const float v1 = static_cast<float>(region.source.y + region.source.h) / th;

    const Color tint = system.GetColor();
    // Particle positions are taken as world coordinates; the transform gives only the depth.
    const float z = system.GetTransform().Position().z;
    m_vertices.clear();
    m_indices.clear();
    for (const Particle& particle : system.Particles()) {
        // Progress is held to 0..1 so that colour and size do not run past their end values.
        const float t = std::clamp(particle.Progress(), 0.0f, 1.0f);
        const Color color =
            Tint(Tint(particle.color, Color::Lerp(settings.lifeColorStart, settings.lifeColorEnd, t)), tint);
        const float size =
            particle.size * (settings.startSizeFactor + (settings.endSizeFactor - settings.startSizeFactor) * t);
        // Skips particles that would be invisible, which also keeps inverted squares out of the
        // mesh.
        if (color.a <= 0.0f || size <= 0.0f) continue;
        const Vec2 centre = camera.WorldToScreen({particle.position.x, particle.position.y, z}).XY();
        const float half = size * pixelsPerUnit * 0.5f;
        // Screen y runs down, so a turn to the left in the world is a turn to the right on screen.
        const float c = std::cos(-particle.angle * DEGREES) * half;
        const float s = std::sin(-particle.angle * DEGREES) * half;
        // Indices count from this particle's first vertex: the third square drawn starts at 8 and
        // adds 8, 9, 10 and 8, 10, 11.
        const auto first = static_cast<int>(m_vertices.size());
        m_vertices.push_back({centre + Vec2{-c + s, -s - c}, color, {u0, v0}});
        m_vertices.push_back({centre + Vec2{c + s, s - c}, color, {u1, v0}});
        m_vertices.push_back({centre + Vec2{c - s, s + c}, color, {u1, v1}});
        m_vertices.push_back({centre + Vec2{-c - s, -s + c}, color, {u0, v1}});
        for (int index : {0, 1, 2, 0, 2, 3}) m_indices.push_back(first + index);
    }
    if (!m_indices.empty()) list.AddMesh(m_vertices, m_indices, region.texture);
}

// Fills the area with a moving grid of pictures, in one mesh. Only the transform's position is
// read, as the centre of the area.
void SceneDrawer::DrawTiles(RenderQueue& list, const TiledSpriteRenderer& tiles, const Camera& camera,
                            float pixelsPerUnit) {
    const TextureRegion region = RegionOf(tiles.Tile());
    if (region.IsEmpty() || !*region.texture) return;
    const auto tw = static_cast<float>(region.texture->Width());
    const auto th = static_cast<float>(region.texture->Height());
    const float u0 = static_cast<float>(region.source.x) / tw;
    const float v0 = static_cast<float>(region.source.y) / th;
    const float u1 = static_cast<float>(region.source.x + region.source.w) / tw;
    const float v1 = static_cast<float>(region.source.y + region.source.h) / th;

    const Vec2 tile = tiles.TileSize();
    const Vec2 area = tiles.Area();
    const Vec3 centre = tiles.GetTransform().Position();
    // The offset counts in tiles and only its fraction matters: 2.25 becomes 0.25 and -0.25
    // becomes 0.75, so a long scroll never moves the grid away from its area.
    const Vec2 offset{tiles.Offset().x - std::floor(tiles.Offset().x), tiles.Offset().y - std::floor(tiles.Offset().y)};
    // Taken from the tile's width for both directions, so pictures are square even where tiles are
    // not.
    const float half = tile.x * tiles.PictureScale() * pixelsPerUnit * 0.5f;
    const Color color = tiles.GetColor();
    const float left = centre.x - area.x * 0.5f;
    const float bottom = centre.y - area.y * 0.5f;
    // One extra column and row each side, so the pattern never opens a gap while it moves.
    const int columns = static_cast<int>(std::ceil(area.x / tile.x)) + 2;
    const int rows = static_cast<int>(std::ceil(area.y / tile.y)) + 2;

    m_vertices.clear();
    m_indices.clear();
    for (int row = -1; row < rows - 1; ++row) {
        // Odd rows shift by half a tile. Row -1 counts as odd too, since its lowest bit is set.
        const float stagger = tiles.Staggered() && (row & 1) != 0 ? 0.5f : 0.0f;
        for (int column = -1; column < columns - 1; ++column) {
            const float x = left + (static_cast<float>(column) + stagger + offset.x) * tile.x;
            const float y = bottom + (static_cast<float>(row) + offset.y) * tile.y;
            const Vec2 c = camera.WorldToScreen({x, y, centre.z}).XY();
            const auto first = static_cast<int>(m_vertices.size());
            m_vertices.push_back({{c.x - half, c.y - half}, color, {u0, v0}});
            m_vertices.push_back({{c.x + half, c.y - half}, color, {u1, v0}});
            m_vertices.push_back({{c.x + half, c.y + half}, color, {u1, v1}});
            m_vertices.push_back({{c.x - half, c.y + half}, color, {u0, v1}});
            for (int index : {0, 1, 2, 0, 2, 3}) m_indices.push_back(first + index);
        }
    }
    if (!m_indices.empty()) list.AddMesh(m_vertices, m_indices, region.texture);
}

}  // namespace engine
