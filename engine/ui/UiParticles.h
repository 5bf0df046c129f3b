// Particle bursts on a UI canvas: confetti over the win screen, coins
// flying from a reward, stars sparkling round a lit star. The particles are
// drawn in the UI's draw list with the rest of their canvas (so they lie over
// the panel below them and under what comes later), move in canvas units, and
// run on unscaled time, so a burst plays over a paused game (time scale 0).
// Like the world's particles they draw from their own random source and
// never shift the game's draws.
//
//   UiParticles* fx = UIBuilder::Element(screen, "Effects")->gameObject()->AddComponent<UiParticles>();
//   fx->rectTransform()->Stretch();
//   fx->Burst(UiBurstKind::Confetti, 80, fx->LocalPointOf(title->rectTransform()));
//
// The element is the stage: give it the whole screen (a burst is drawn while
// its element's rectangle is on screen), and burst from any point of it. A
// stage never takes part in a container's layout.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

enum class UiBurstKind { Confetti, Coins, Stars };

// How the particles of one burst look and move.
struct UiBurst {
    std::string sprite = "";                       // "" = a plain shape
    std::vector<Color> colors = {Color::white()};  // each particle takes one at random
    float speed = 1200.f;             // canvas units per second, ± speedRandomness share
    float speedRandomness = 0.4f;
    float direction = 90.f;           // degrees from +x (90 = up)
    float arc = 360.f;                // spread of the directions, degrees, centred on direction
    float gravity = 2000.f;           // canvas units per second², downwards
    float drag = 1.2f;                // share of the speed lost per second
    float lifetime = 1.5f;            // seconds, ± lifetimeRandomness share
    float lifetimeRandomness = 0.3f;
    Vector2 size = {28.f, 16.f};      // canvas units, ± sizeRandomness share
    float sizeRandomness = 0.3f;
    float endSizeFactor = 1.f;        // size at the end of a life, relative to the start
    float spin = 0.f;                 // most degrees per second a particle turns, either way
    float flutter = 0.f;              // turns per second of a flip across the width (paper, a spinning coin)
    float fadeOut = 0.3f;             // last share of a life spent fading out

    static UiBurst Preset(UiBurstKind kind);
};

class UiParticles : public Graphic {
public:
    UiParticles();
    void Awake() override;

    int maxParticles = 400;

    // `count` particles at `at`, the element's local canvas units from its centre.
    void Burst(const UiBurst& burst, int count, Vector2 at = {0.f, 0.f});
    void Burst(UiBurstKind kind, int count, Vector2 at = {0.f, 0.f}) { Burst(UiBurst::Preset(kind), count, at); }
    // The point of this element under the centre of another one.
    Vector2 LocalPointOf(RectTransform* other);
    void Clear() { m_Particles.clear(); }
    void SetSeed(uint32_t seed) { m_Rng.seed(seed); }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    bool isAlive() const { return !m_Particles.empty(); }

    // Ages and moves the particles by `dt` seconds (Update passes the unscaled delta).
    void Simulate(float dt);
    void Update() override;
    void Populate(DrawList& list, const GraphicPlacement& at) override;

private:
    struct Particle {
        Vector2 pos, vel, size;
        float age = 0.f, life = 1.f, rotation = 0.f, spin = 0.f, flutterPhase = 0.f, flutterRate = 0.f;
        float gravity = 0.f, drag = 0.f, endSizeFactor = 1.f, fadeOut = 0.3f;
        Color color;
        std::string sprite;
    };
    float Rand01() { return std::uniform_real_distribution<float>(0.f, 1.f)(m_Rng); }
    float RandSigned() { return Rand01() * 2.f - 1.f; }

    std::vector<Particle> m_Particles;
    std::minstd_rand m_Rng;
};
