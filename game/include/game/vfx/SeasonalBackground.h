#pragma once
// The pattern behind the board: a faint repeated picture of the season, covering the camera's view.

#include <array>
#include <cstdint>

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TiledSpriteRenderer.h"

namespace game {

class DaysBarDisplay;

/// Shows the picture of the season the days bar is in (summer, autumn, winter, spring) on the
/// tiled renderer, and keeps the renderer's area as large as the camera's view, so the pattern
/// fills the screen behind the board on every screen shape.
class SeasonalBackground : public engine::Component {
public:
    struct References {
        engine::Ref<engine::TiledSpriteRenderer> renderer;
        engine::Ref<engine::Camera> camera;
        engine::Ref<DaysBarDisplay> daysBar;
        /// Summer, autumn, winter, spring.
        std::array<engine::Sprite, 4> seasonPatterns;
    };

    explicit SeasonalBackground(References references) : _references(std::move(references)) {}

protected:
    void Update() override;

private:
    References _references;
    std::int32_t _shownWeek = 0;
};

}  // namespace game
