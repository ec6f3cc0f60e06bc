/*
 * Flies a picture of an item across the canvas from one screen point to another. Each flight is a
 * temporary child object that is moved and shrunk by two tweens and destroyed on arrival, while
 * _inAir counts those under way.
 */
#include "game/ui/feedback/FlightLayer.h"

#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace tween = engine::tween;

void FlightLayer::Fly(const engine::Sprite& sprite, engine::Vec2 fromScreen, engine::Vec2 toScreen, float size,
                      float delay, std::function<void()> arrived) {
    auto* canvas = Object().GetComponentInParent<engine::ui::Canvas>();
    // Without a canvas above this object nothing flies, and arrived is not called either.
    if (canvas == nullptr) return;
    engine::SceneObject& flight = Object().CreateChild("Flight");
    auto& rect = flight.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetSizeDelta({size, size});
    auto& image = flight.AddComponent<engine::ui::Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // The picture must not catch taps meant for what lies beneath it.
    image.SetRaycastTarget(false);
    const engine::Vec2 from = canvas->ScreenToCanvas(fromScreen);
    const engine::Vec2 to = canvas->ScreenToCanvas(toScreen);
    rect.SetCanvasPosition(from);
    ++_inAir;

    engine::ui::RectTransform* moved = &rect;
    engine::Transform* transform = &flight.GetTransform();
    engine::SceneObject* object = &flight;
    tween::To([moved] { return moved->CanvasPosition(); }, [moved](engine::Vec2 at) { moved->SetCanvasPosition(at); },
              to, FLIGHT_SECONDS)
        .SetDelay(delay)
        .SetEase(tween::Ease::InOutQuad)
        .SetUpdate(true)
        .SetLink(flight.LifeToken())
        .OnComplete([this, object, arrived = std::move(arrived)] {
            // The count is lowered and the object destroyed before the callback runs, so arrived
            // already sees this flight as finished.
            --_inAir;
            engine::Destroy(object);
            if (arrived) arrived();
        });
    // Same delay and duration as the move, so both end together: a flight of size 160 lands
    // looking 112 wide.
    tween::DOScale(*transform, 0.7f, FLIGHT_SECONDS).SetDelay(delay).SetEase(tween::Ease::InQuad).SetUpdate(true);
}

}  // namespace game
