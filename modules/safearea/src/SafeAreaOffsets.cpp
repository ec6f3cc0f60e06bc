/*
 * Compares, validates and prints the four insets.
 */
#include "qmodules/safearea/SafeAreaOffsets.h"

#include <spdlog/fmt/fmt.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qmodules::safearea {
namespace {

bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000. The tiny floor is needed because
    // the comparison is strict: with a tolerance of 0, two zeros would count as different.
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

}  // namespace

bool SafeAreaOffsets::Equals(const SafeAreaOffsets& x, const SafeAreaOffsets& y) {
    return Approximately(x.left, y.left) && Approximately(x.right, y.right) && Approximately(x.bottom, y.bottom) &&
           Approximately(x.top, y.top);
}

bool SafeAreaOffsets::IsValid() const {
    return !std::isnan(left) && !std::isnan(right) && !std::isnan(bottom) && !std::isnan(top);
}

std::string SafeAreaOffsets::ToString() const {
    return fmt::format("(left: {} right: {} bottom: {} top: {}", left, right, bottom, top);
}

}  // namespace qmodules::safearea
