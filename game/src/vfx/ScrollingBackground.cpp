#include "game/vfx/ScrollingBackground.h"

#include <cmath>

#include "engine/time/Time.h"

namespace game {
namespace {

float Wrap(float value) { return value - std::floor(value); }

}  // namespace

void ScrollingBackground::Start() {
    if (auto* renderer = _renderer.Get()) _offset = {Wrap(renderer->Offset().x), Wrap(renderer->Offset().y)};
}

void ScrollingBackground::Update() {
    auto* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    _offset.x = Wrap(_offset.x + scrollSpeed * engine::Time::DeltaTime());
    // floor can round a value just below 1 up to exactly 1.
    if (_offset.x >= 1.0f) _offset.x = 0.0f;
    renderer->SetOffset(_offset);
}

}  // namespace game
