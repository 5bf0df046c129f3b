// Particle bursts and streams (gate reveals, the bucket's explosion, sparkles).
// The particle system simulates and draws its own particles, so it is a
// renderer; `isParticleRenderer()` lets bounds helpers skip it.
//
//   auto* ps = go->AddComponent<ParticleSystem>();
//   ps->emission.bursts = {{0.f, 30}};   // 30 particles at once
//   ps->Play();
//
// Particles live in world space: a moving emitter leaves them behind. The
// simulation follows game time (the fever's time scale speeds it up) and
// uses its own random source, so particles never shift the game's draws.
#pragma once
#include <random>
#include <vector>

#include "engine/render/Renderer.h"

struct ParticleBurst {
    float time = 0.f;  // seconds into the cycle
    int count = 10;
};

enum class EmitterShape { Point, Circle, Box };

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    // Main module.
    float duration = 1.f;            // one cycle, seconds
    bool loop = false;
    bool playOnAwake = true;         // starts on its first frame after being enabled, unless Play came first
    float startLifetime = 0.8f;      // seconds, ± lifetimeRandomness share
    float lifetimeRandomness = 0.3f;
    float startSpeed = 5.f;          // world units per second, ± speedRandomness share
    float speedRandomness = 0.5f;
    float startSize = 0.3f;          // world units
    float endSizeFactor = 0.2f;      // size at death relative to startSize
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float gravity = 9.81f;           // world units per second², downwards
    float drag = 1.5f;               // velocity lost per second (share)
    int maxParticles = 300;
    std::string sprite = "circle";   // picture of one particle

    struct Emission {
        bool enabled = true;
        float rateOverTime = 0.f;    // particles per second while playing
        std::vector<ParticleBurst> bursts;
    } emission;

    struct ShapeModule {
        EmitterShape type = EmitterShape::Circle;
        float radius = 0.25f;
        Vector3 scale = Vector3::one();  // Box: size; Circle: stretches the circle
        float arc = 360.f;               // directions, degrees, centred on `direction`
        float direction = 90.f;          // degrees from +x (90 = up)
    } shape;

    // Starts (or restarts) a cycle; with children, their systems too.
    void Play(bool withChildren = true);
    // Stops emitting; living particles fade out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Playing && emission.enabled; }
    bool isAlive() const { return m_Playing || !m_Particles.empty(); }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    float time() const { return m_Time; }

    bool isParticleRenderer() const override { return true; }
    const std::string& textureName() const override { return sprite; }
    void OnEnable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;
    Bounds bounds() const override;
    float cullRadius() const override;

private:
    struct Particle {
        Vector3 pos, vel;
        float age, life, size;
    };
    void Simulate(float dt);
    float Rand01() { return std::uniform_real_distribution<float>(0.f, 1.f)(m_Rng); }

    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    float m_Time = 0.f;
    float m_EmitCarry = 0.f;
    size_t m_NextBurst = 0;
    bool m_AutoPlayPending = false;
    bool m_PlayedSinceEnable = false;
    std::minstd_rand m_Rng;
};
