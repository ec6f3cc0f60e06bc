#pragma once
// A rectangle that clips what is drawn below it.

#include "engine/scene/Component.h"

namespace engine::ui {

/// While enabled, the graphics on its object's descendants are drawn only inside its object's
/// rectangle, and take presses only there. Masks nest: the clip is their intersection.
class RectMask final : public Component {};

}  // namespace engine::ui
