#pragma once
// A patterned backdrop that drifts slowly sideways.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TiledSpriteRenderer.h"

namespace game {

/// Moves the pattern of a tiled renderer along x by `scrollSpeed` tiles per second of game time
/// (so it stands still while a popup holds the time). The offset is kept in [0, 1): a tile's
/// worth of movement looks the same as none, and a small number never loses its precision however
/// long the game runs.
class ScrollingBackground : public engine::Component {
public:
    static constexpr float DEFAULT_SCROLL_SPEED = 0.5f;

    explicit ScrollingBackground(engine::Ref<engine::TiledSpriteRenderer> renderer,
                                 float scrollSpeed = DEFAULT_SCROLL_SPEED)
        : scrollSpeed(scrollSpeed), _renderer(std::move(renderer)) {}

    float scrollSpeed;

    engine::Vec2 Offset() const { return _offset; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::TiledSpriteRenderer> _renderer;
    engine::Vec2 _offset;
};

}  // namespace game
