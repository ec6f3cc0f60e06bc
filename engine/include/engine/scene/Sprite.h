#pragma once
// A named picture: an emoji text or a region of an atlas texture.

#include <string>
#include <utility>

#include "engine/math/Vec.h"

namespace engine {

/// What a sprite renderer or an image shows, as data; the drawing layer turns it into texels.
/// Pictures of items, badges and stats are emoji texts; other pictures are regions of a named
/// texture. The empty sprite shows nothing.
struct Sprite {
    /// A region of whole texels, (x, y) its top-left corner.
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        constexpr bool operator==(const Region&) const = default;
    };

    /// The emoji text (UTF-8), empty for a texture sprite.
    std::string emoji;
    /// The texture's resource name, empty for an emoji sprite.
    std::string texture;
    Region region;
    /// The point of the picture that sits on the transform's position, in 0..1 of its size.
    Vec2 pivot{0.5f, 0.5f};
    /// Size in world units when drawn with scale 1.
    Vec2 size{1.0f, 1.0f};

    static Sprite Emoji(std::string text) {
        Sprite sprite;
        sprite.emoji = std::move(text);
        return sprite;
    }
    static Sprite FromTexture(std::string textureName, Region textureRegion, Vec2 worldSize = {1.0f, 1.0f}) {
        Sprite sprite;
        sprite.texture = std::move(textureName);
        sprite.region = textureRegion;
        sprite.size = worldSize;
        return sprite;
    }

    bool IsEmpty() const { return emoji.empty() && texture.empty(); }
    bool IsEmoji() const { return !emoji.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
