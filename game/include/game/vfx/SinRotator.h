#pragma once
// Swings its object back and forth about its resting angle.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace game {

/// Every frame the object's angle becomes `m_rotationAmplitude` × sin(`m_time`), with `m_time`
/// moving on by the frame time × `m_speed`. The board is flat, so only the z amplitude (the turn
/// in the screen's plane) shows; x and y are kept for props that may use them. `m_time` is kept
/// within one period, so the swing stays smooth however long the game runs.
class SinRotator : public engine::Component {
public:
    static constexpr float DEFAULT_SPEED = 10.0f;

    explicit SinRotator(engine::Vec3 rotationAmplitude = {}, float speed = DEFAULT_SPEED)
        : m_speed(speed), m_rotationAmplitude(rotationAmplitude) {}

    float Time() const { return m_time; }

protected:
    void OnEnable() override { m_time = 0.0f; }
    void Update() override;

private:
    float m_speed;
    engine::Vec3 m_rotationAmplitude;
    float m_time = 0.0f;
};

}  // namespace game
