/*
 * Runs a particle effect whose living particles sit in one flat vector. Update hands the frame's
 * time to Simulate, which fires due bursts, turns the emission rate into whole particles, then
 * ages and moves what is alive. Play rewinds the clock, the burst index and the fractional
 * emission debt that Simulate advances, and both rely on SetSettings having sorted the bursts by
 * time. New particles come from Emit, which holds the cap. Once IsAlive turns false after a Play,
 * Simulate reports the stop a single time.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;

// Every system draws its own sequence; a counter keeps two systems made together apart.
std::uint64_t NextSeed() {
    static std::uint64_t made = 0;
    // These mixing rounds spread the counter's small neighbouring values over all 64 bits, so
    // seeds made one after the other start unrelated sequences.
    std::uint64_t z = (++made) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // A xorshift state of zero would stay zero for good, so the lowest bit is forced on.
    return (z ^ (z >> 31)) | 1u;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSystemSettings settings) : m_random(NextSeed()) {
    SetSettings(std::move(settings));
}

void ParticleSystem::SetSettings(ParticleSystemSettings settings) {
    m_settings = std::move(settings);
    // A negative cap would turn into a huge number in the casts to size_t below.
    m_settings.maxParticles = std::max(m_settings.maxParticles, 0);
    std::sort(m_settings.bursts.begin(), m_settings.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    m_particles.reserve(static_cast<std::size_t>(m_settings.maxParticles));
    // Lowering the cap during play drops the surplus from the end of the vector at once.
    if (std::cmp_greater(m_particles.size(), m_settings.maxParticles)) {
        m_particles.resize(static_cast<std::size_t>(m_settings.maxParticles));
    }
}

void ParticleSystem::Play() {
    m_emitting = true;
    m_wasAlive = true;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
    m_nextBurst = 0;
    // Bursts at the very start show in the frame the system was played.
    while (m_nextBurst < m_settings.bursts.size() && m_settings.bursts[m_nextBurst].time <= 0.0f) {
        // The index moves past the burst here, so Simulate does not fire it again in the first
        // frame.
        Emit(m_settings.bursts[m_nextBurst++].count);
    }
}

// Without clear, particles in flight live out their time. The stopped signal comes from a later
// Simulate, not from here.
void ParticleSystem::Stop(bool clear) {
    m_emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { m_particles.clear(); }

float ParticleSystem::Draw(float min, float max) {
    // xorshift64*: cheap, and its own, so effects never shift the game's seeded draws.
    m_random ^= m_random >> 12;
    m_random ^= m_random << 25;
    m_random ^= m_random >> 27;
    const std::uint64_t bits = m_random * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so unit lies in [0, 1) and cannot round up to 1. With
    // min 2, max 6 and unit 0.25 the result is 3.
    const float unit = static_cast<float>(bits >> 40) / static_cast<float>(1u << 24);
    return min + (max - min) * unit;
}

void ParticleSystem::Spawn(Vec2 origin) {
    Particle particle;
    const float placeAngle = Draw(0.0f, 360.0f) * DEGREES;
    // The square root spreads particles evenly over the disc: draws below 0.25, a quarter of them,
    // land within half the radius, which is a quarter of the area.
    const float placeDistance = m_settings.radius * std::sqrt(Draw(0.0f, 1.0f));
    particle.position = origin + Vec2{std::cos(placeAngle), std::sin(placeAngle)} * placeDistance;
    // The spread is the full width of the cone: direction 90 with spread 30 gives headings from 75
    // to 105 degrees.
    const float heading = (m_settings.direction + Draw(-0.5f, 0.5f) * m_settings.spread) * DEGREES;
    particle.velocity = Vec2{std::cos(heading), std::sin(heading)} * Draw(m_settings.speedMin, m_settings.speedMax);
    particle.lifetime = std::max(Draw(m_settings.lifetimeMin, m_settings.lifetimeMax), 0.001f);
    // Only size follows the object's scale; radius and speed are used as set. The absolute value
    // keeps sizes from flipping sign on a mirrored object.
    const float scale = std::abs(GetTransform().WorldScale().x);
    particle.size = Draw(m_settings.sizeMin, m_settings.sizeMax) * scale;
    particle.angle = Draw(0.0f, 360.0f);
    particle.spin = Draw(m_settings.spinMin, m_settings.spinMax);
    particle.color = Color::Lerp(m_settings.startColor, m_settings.startColorB, Draw(0.0f, 1.0f));
    m_particles.push_back(particle);
}

// Whatever exceeds the cap is dropped, not postponed, and a count of zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    const Vec3 origin = GetTransform().Position();
    const auto room = static_cast<std::size_t>(m_settings.maxParticles);
    for (int i = 0; i < count && m_particles.size() < room; ++i) Spawn({origin.x, origin.y});
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    if (m_emitting) {
        m_time += seconds;
        const float duration = std::max(m_settings.duration, 0.0f);
        // A long frame may cross several cycles: with duration 1 and m_time 2.5 the loop wraps
        // twice, fires the bursts due in each pass and leaves m_time at 0.5. A duration of zero
        // has to break out, as subtracting it would never end.
        while (true) {
            while (m_nextBurst < m_settings.bursts.size() && m_settings.bursts[m_nextBurst].time <= m_time) {
                Emit(m_settings.bursts[m_nextBurst++].count);
            }
            if (m_time < duration || !m_settings.loop || duration <= 0.0f) break;
            // A new cycle: its bursts come again.
            m_time -= duration;
            m_nextBurst = 0;
        }
        // The fraction is carried over so that low rates still emit: at 10 per second and 0.016 s
        // a frame adds 0.16, the seventh reaches 1.12, one particle appears and 0.12 stays.
        m_emitDebt += m_settings.rateOverTime * seconds;
        const auto due = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(due);
        Emit(due);
        if (!m_settings.loop && m_time >= duration) m_emitting = false;
    }

    // Clamped at zero so that strong drag in a long frame halts a particle instead of reversing
    // it. Drag 2 over 0.1 s keeps 0.8 of the velocity.
    const float keep = std::max(0.0f, 1.0f - m_settings.drag * seconds);
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& particle = m_particles[i];
        particle.age += seconds;
        if (particle.age >= particle.lifetime) {
            // Order among particles does not matter; the last one takes the place.
            particle = m_particles.back();
            m_particles.pop_back();
            // The index stays, because the particle moved into this slot has not been aged yet in
            // this step.
            continue;
        }
        particle.velocity = (particle.velocity + m_settings.gravity * seconds) * keep;
        particle.position = particle.position + particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        ++i;
    }

    if (m_wasAlive && !IsAlive()) {
        // Cleared before the signal, so a handler may call Play and that run is reported in its
        // turn.
        m_wasAlive = false;
        if (m_settings.stopAction == ParticleStopAction::Callback) m_stopped.Emit();
    }
}

void ParticleSystem::OnEnable() {
    // A system switched off mid-flight (returned to a pool, say) comes back empty.
    Clear();
    m_emitting = false;
    // The interrupted run ends silently: without this the next Simulate would report it as
    // stopped.
    m_wasAlive = false;
    if (m_settings.playOnEnable) Play();
}

void ParticleSystem::Update() { Simulate(m_settings.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace engine
