#pragma once
// Where a text or a block of laid-out children sits inside its rectangle.

namespace engine::ui {

/// Nine placements, named from the top row down as a person reads them.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0 for the left column, 0.5 for the centre, 1 for the right.
constexpr float HorizontalFactor(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
/// 0 for the upper row, 0.5 for the middle, 1 for the lower: measured downwards from the top.
constexpr float VerticalFactorFromTop(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine::ui
