/*
 * Swings the object's local angle along a sine wave, up to m_rotationAmplitude.z either way.
 */
#include "game/vfx/SinRotator.h"

#include <cmath>
#include <numbers>

#include "engine/time/Time.h"

namespace game {

void SinRotator::Update() {
    constexpr float PERIOD = 2.0f * std::numbers::pi_v<float>;
    m_time = std::fmod(m_time + engine::Time::DeltaTime() * m_speed, PERIOD);
    // fmod keeps the sign, so a negative m_speed needs this shift back into the period.
    if (m_time < 0.0f) m_time += PERIOD;
    GetTransform().SetLocalAngle(m_rotationAmplitude.z * std::sin(m_time));
}

}  // namespace game
