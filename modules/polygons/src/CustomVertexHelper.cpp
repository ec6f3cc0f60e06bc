/*
 * Turns float colours into 8-bit ones, channel by channel: values are limited to 0..1 and rounded
 * to the nearest step, so 0.5 becomes 128.
 */
#include "qmodules/polygons/CustomVertexHelper.h"

#include <cmath>

namespace qmodules::polygons {

namespace {
std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    if (channel >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}
}  // namespace

Color32 Color32::FromColor(const engine::Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace qmodules::polygons
