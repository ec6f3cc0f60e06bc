#pragma once
// A small particle system: an emitter of short-lived sprites with velocity, gravity, and colour
// and size that change over each particle's life.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/util/Signal.h"

namespace engine {

/// What the system does once it has stopped: nothing, or report it through `Stopped`.
enum class ParticleStopAction { None, Callback };

/// A number of particles emitted at once, `time` seconds after the system started playing.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

/// How a system emits and how its particles live. Lengths are world units, times seconds,
/// angles degrees (0 points right, 90 up). Every "min, max" pair is drawn uniformly per particle.
struct ParticleSystemSettings {
    /// Seconds the emitter runs for; after that (unless it loops) no particle is made and the
    /// system stops once the last one has died.
    float duration = 1.0f;
    bool loop = false;
    /// Whether it starts playing when it is enabled.
    bool playOnEnable = true;
    /// Particles made per second while the emitter runs, besides the bursts.
    float rateOverTime = 0.0f;
    /// At most four bursts per cycle.
    std::vector<ParticleBurst> bursts;
    /// More particles than this are never alive at once; storage for them is kept from the start.
    int maxParticles = 64;

    float lifetimeMin = 0.5f, lifetimeMax = 0.8f;
    float speedMin = 1.0f, speedMax = 2.0f;
    /// Particles leave in a direction within `spread` degrees around `direction`.
    float direction = 90.0f;
    float spread = 360.0f;
    /// They start within this distance of the emitter.
    float radius = 0.0f;
    float sizeMin = 0.1f, sizeMax = 0.2f;
    /// Degrees of turn per second, so a sprite does not fly stiffly.
    float spinMin = 0.0f, spinMax = 0.0f;
    /// Added to every velocity per second (world units / s²); negative y falls.
    Vec2 gravity{0.0f, 0.0f};
    /// Share of the velocity lost per second (0 none, 1 all of it within about a second).
    float drag = 0.0f;

    /// Colour at birth, drawn per particle between these two (equal: one colour).
    Color startColor = Color::White();
    Color startColorB = Color::White();
    /// Colour over the life: the birth colour is multiplied by a colour moving linearly from the
    /// first to the second, then tinted by the renderer's colour.
    Color lifeColorStart = Color::White();
    Color lifeColorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    /// Size at birth and at death, as multiples of the size drawn at birth.
    float startSizeFactor = 1.0f;
    float endSizeFactor = 0.0f;

    /// The picture of a particle (an emoji or a texture region); empty draws a flat square.
    Sprite sprite;
    /// Whether time runs while the game time stands still (popups).
    bool unscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

/// One live particle, in world coordinates.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float angle = 0.0f;
    float spin = 0.0f;
    Color color = Color::White();

    /// 0 at birth, 1 at death.
    float Progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

/// Emits from its object's world position and moves its particles in world space, so a burst
/// stays where it was made. It draws all its particles as one mesh in its sorting order, from
/// the same atlas as the sprites around it. Stepped with the game time in its update (or real
/// time with `unscaledTime`); it allocates only when its settings change.
class ParticleSystem final : public Renderer {
public:
    ParticleSystem() : ParticleSystem(ParticleSystemSettings{}) {}
    explicit ParticleSystem(ParticleSystemSettings settings);

    const ParticleSystemSettings& Settings() const { return m_settings; }
    /// New settings; the live particles stay (cut down to the new maximum).
    void SetSettings(ParticleSystemSettings settings);

    /// Starts the emitter from its beginning; live particles stay.
    void Play();
    /// Ends the emission; the live particles live out their lives (or go at once with clear),
    /// then the system stops.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear();
    /// Makes `count` particles now (within the maximum), as a burst would.
    void Emit(int count);
    /// Moves the simulation on by `seconds` (what `Update` does with the frame time).
    void Simulate(float seconds);

    /// Whether the emitter runs.
    bool IsEmitting() const { return m_emitting; }
    /// Whether it is emitting or has live particles.
    bool IsAlive() const { return m_emitting || !m_particles.empty(); }
    std::span<const Particle> Particles() const { return m_particles; }
    std::size_t ParticleCount() const { return m_particles.size(); }

    /// Reported once each time the system stops (emission over and the last particle dead) while
    /// its stop action is `Callback`.
    Signal<>& Stopped() { return m_stopped; }

    /// Seeds the system's own random draws, which never touch the game's random sequence.
    void SetRandomSeed(std::uint64_t seed) { m_random = seed != 0 ? seed : 1; }

    bool IsVisible() const override { return Renderer::IsVisible() && !m_particles.empty(); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float Draw(float min, float max);
    void Spawn(Vec2 origin);

    ParticleSystemSettings m_settings;
    std::vector<Particle> m_particles;
    Signal<> m_stopped;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    std::size_t m_nextBurst = 0;
    bool m_emitting = false;
    bool m_wasAlive = false;
    std::uint64_t m_random = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
