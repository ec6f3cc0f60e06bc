#pragma once
// Pictures that fly across the screen: items handed in flying to their card, coins to the total.

#include <functional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

namespace game {

/// Component on the root of a canvas drawn over the game screen and under the popups. Each
/// flight is a picture made for it that eases from one screen point to another, shrinking a
/// little as it lands, and is destroyed on arrival. Flights run on real time, so a popup that
/// stops the game (the end of the story) does not freeze them half way. Nothing here takes presses.
class FlightLayer : public engine::Component {
public:
    /// Seconds of one flight.
    static constexpr float FLIGHT_SECONDS = 0.5f;

    /// A picture of `size` canvas units flies from `fromScreen` to `toScreen` (screen pixels),
    /// starting after `delay` seconds; `arrived` runs when it lands (not when the layer is gone).
    void Fly(const engine::Sprite& sprite, engine::Vec2 fromScreen, engine::Vec2 toScreen, float size,
             float delay = 0.0f, std::function<void()> arrived = {});

    /// Flights on their way.
    int FlightsInAir() const { return _inAir; }

private:
    int _inAir = 0;
};

}  // namespace game
