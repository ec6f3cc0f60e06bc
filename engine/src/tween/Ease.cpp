/*
 * Turns an Ease value into a plain function pointer through a table built at compile time, and
 * computes the fading swing that a punch tween adds to its start value.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <utility>

#include "engine/tween/detail/EaseCurves.h"

namespace engine::tween {

namespace {
template <Ease E>
float Curve(float t) {
    return curves::Evaluate(E, t);
}

template <std::size_t... I>
constexpr auto MakeTable(std::index_sequence<I...>) {
    return std::array<EaseFunction, sizeof...(I)>{&Curve<static_cast<Ease>(I)>...};
}

constexpr auto TABLE = MakeTable(std::make_index_sequence<static_cast<std::size_t>(Ease::Count)>{});
}  // namespace

EaseFunction GetEaseFunction(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < TABLE.size() ? TABLE[index] : TABLE[0];
}

float PunchOffset(float t, int vibrato, float elasticity) {
    // The negated test also sends a NaN here. With vibrato 2, t = 0.125 gives sin(π/2) = 1, faded
    // to 0.875.
    if (!(t > 0.0f) || t >= 1.0f || vibrato <= 0) return 0.0f;
    float swing = std::sin(2.0f * curves::PI * static_cast<float>(vibrato) * t);
    if (swing < 0.0f) swing *= elasticity;
    return swing * (1.0f - t);
}

}  // namespace engine::tween
