#pragma once
// Where a band of some width lies relative to the line it belongs to.

namespace qmodules::polygons {

/// Side of a line on which a band (stroke, anti-aliasing, shadow) is laid.
enum class OutlinePosition : int {
    Outside = 0,
    Inside = 1,
    Center = 2,
};

/// The band's centre line lies at width × this factor along the outward normal.
constexpr float PositionToCenter(OutlinePosition position) {
    switch (position) {
        case OutlinePosition::Outside:
            return 0.5f;
        case OutlinePosition::Inside:
            return -0.5f;
        case OutlinePosition::Center:
            return 0.0f;
    }
    return 0.0f;
}

}  // namespace qmodules::polygons
