#pragma once
// Small builders and pointer gestures for the interface toolkit's tests.

#include <string>

#include "HeadlessApp.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::test {

/// A rectangle under `parent` with both anchors at `anchor`, centred on `position`.
inline RectTransform& Place(SceneObject& parent, std::string name, Vec2 position, Vec2 size,
                            Vec2 anchor = {0.5f, 0.5f}) {
    auto& rect = RectTransform::Create(std::move(name), parent);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

/// An image filling a placed rectangle.
inline Image& PlaceImage(SceneObject& parent, std::string name, Vec2 position, Vec2 size,
                         Color color = Color::White()) {
    auto& image = Place(parent, std::move(name), position, size).Object().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

/// A button with its background image.
inline Button& PlaceButton(SceneObject& parent, std::string name, Vec2 position, Vec2 size,
                           Color color = Color::FromRgb(0xF08A5D)) {
    Image& image = PlaceImage(parent, std::move(name), position, size, color);
    return image.Object().AddComponent<Button>();
}

/// The centre of a rectangle on screen.
inline Vec2 ScreenCenter(const RectTransform& rect) { return rect.ScreenRect().Center(); }

/// One frame with the pointer going down at `at`.
inline void PressAt(engine::test::HeadlessApp& app, Vec2 at) {
    Input::FeedPointerDown(at);
    app.RunFrames(1);
}
inline void MoveTo(engine::test::HeadlessApp& app, Vec2 at) {
    Input::FeedPointerMove(at);
    app.RunFrames(1);
}
inline void ReleaseAt(engine::test::HeadlessApp& app, Vec2 at) {
    Input::FeedPointerUp(at);
    app.RunFrames(1);
}
inline void TapAt(engine::test::HeadlessApp& app, Vec2 at) {
    PressAt(app, at);
    ReleaseAt(app, at);
}

}  // namespace engine::ui::test
