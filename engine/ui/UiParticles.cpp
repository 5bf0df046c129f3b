/*
 * Spawns, ages and draws short-lived particles on a UI element. A burst's settings are copied into
 * each particle, so changing the settings later does not touch those in flight. Each update
 * advances the particles by the unscaled frame time and drops the expired ones. Populate then
 * turns the rest into at most one image command each, without changing them.
 */
#include "engine/ui/UiParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace {
// Goes up by one per element constructed, so two stages start their random sequences from
// different seeds.
uint32_t g_Seed = 54321;
}

// Starts from the struct's defaults, so whatever a case does not name keeps its default: stars
// leave direction at 90, which a full arc of 360 makes irrelevant.
UiBurst UiBurst::Preset(UiBurstKind kind) {
    UiBurst b;
    switch (kind) {
        case UiBurstKind::Confetti:
            // Plain shapes: the software renderer of offscreen pictures drops
            // small turned pictures, but draws small turned shapes.
            b.sprite = "";
            b.colors = {Color::Hex(0xFFD23F), Color::Hex(0xEF476F), Color::Hex(0x06D6A0), Color::Hex(0x4CC9F0),
                        Color::Hex(0x9B5DE5), Color::white()};
            b.speed = 1700.f;
            b.direction = 90.f;
            b.arc = 80.f;
            b.gravity = 1500.f;
            b.drag = 1.6f;
            b.lifetime = 2.2f;
            b.size = {28.f, 15.f};
            b.spin = 720.f;
            b.flutter = 2.5f;
            b.fadeOut = 0.25f;
            break;
        case UiBurstKind::Coins:
            b.sprite = "coin";
            b.colors = {Color::Hex(0xFFCC00)};
            b.speed = 1100.f;
            b.direction = 90.f;
            b.arc = 110.f;
            b.gravity = 2600.f;
            b.drag = 0.6f;
            b.lifetime = 1.3f;
            b.size = {64.f, 64.f};
            b.sizeRandomness = 0.15f;
            b.flutter = 1.6f;  // a coin turning over
            b.fadeOut = 0.2f;
            break;
        case UiBurstKind::Stars:
            b.sprite = "star";
            b.colors = {Color::Hex(0xFFD23F), Color::Hex(0xFFF3B0)};
            b.speed = 650.f;
            b.arc = 360.f;
            b.gravity = 0.f;
            b.drag = 2.5f;
            b.lifetime = 0.9f;
            b.size = {56.f, 56.f};
            b.endSizeFactor = 0.3f;
            b.spin = 0.f;  // upright, so they stay drawn as they shrink
            b.fadeOut = 0.5f;
            break;
    }
    return b;
}

// A stage usually spans the screen, so taking ray casts would swallow touches meant for the
// elements below.
UiParticles::UiParticles() : m_Rng(g_Seed++) { raycastTarget = false; }

void UiParticles::Awake() {
    Graphic::Awake();
    rectTransform()->SetIgnoreLayout(true);
}

void UiParticles::Burst(const UiBurst& b, int count, Vector2 at) {
    // With 390 alive and a limit of 400, a request for 80 adds 10. A full stage gives zero or
    // less, and the loop adds nothing.
    count = std::min(count, maxParticles - particleCount());
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.pos = at;
        // Half the arc to either side: direction 90 with arc 80 gives 50 to 130 degrees.
        const float deg = b.direction + RandSigned() * 0.5f * b.arc;
        const float speed = b.speed * (1.f + RandSigned() * b.speedRandomness);
        p.vel = Vector2(std::cos(deg * Mathf::Deg2Rad), std::sin(deg * Mathf::Deg2Rad)) * speed;
        // The floor keeps life above zero, because Populate divides by it.
        p.life = std::max(0.05f, b.lifetime * (1.f + RandSigned() * b.lifetimeRandomness));
        p.size = b.size * (1.f + RandSigned() * b.sizeRandomness);
        p.rotation = b.spin > 0.f ? Rand01() * 360.f : 0.f;
        p.spin = RandSigned() * b.spin;
        p.flutterPhase = Rand01() * 2.f * Mathf::PI;
        p.flutterRate = b.flutter * (0.6f + 0.8f * Rand01());
        p.gravity = b.gravity;
        p.drag = b.drag;
        p.endSizeFactor = b.endSizeFactor;
        p.fadeOut = b.fadeOut;
        // The clamp covers a product that rounds up to the size itself, which would index past the
        // end.
        p.color = b.colors.empty() ? Color::white() : b.colors[std::min(b.colors.size() - 1, static_cast<size_t>(Rand01() * static_cast<float>(b.colors.size())))];
        p.sprite = b.sprite;
        m_Particles.push_back(std::move(p));
    }
}

// Converts through screen space, then measures from the rectangle's centre, as Burst expects. Any
// failure yields the centre.
Vector2 UiParticles::LocalPointOf(RectTransform* other) {
    Rect screen;
    Vector2 local;
    if (!other || !other->GetScreenRect(screen) || !rectTransform()->ScreenPointToLocalPoint(screen.center(), local)) return {0.f, 0.f};
    return local - rectTransform()->rect().center();
}

void UiParticles::Update() { Simulate(Time::unscaledDeltaTime()); }

void UiParticles::Simulate(float dt) {
    if (dt <= 0.f) return;
    for (size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap and the index stays put, so it is aged in this step
            // too. Removal is cheap but changes the drawing order.
            p = std::move(m_Particles.back());
            m_Particles.pop_back();
            continue;
        }
        p.vel.y -= p.gravity * dt;
        // Clamped so that a long frame stops a particle instead of reversing it: drag 2.5 over 0.5
        // s would give a factor of -0.25.
        p.vel *= std::max(0.f, 1.f - p.drag * dt);
        p.pos += p.vel * dt;
        p.rotation += p.spin * dt;
        p.flutterPhase += p.flutterRate * 2.f * Mathf::PI * dt;
        ++i;
    }
}

void UiParticles::Populate(DrawList& list, const GraphicPlacement& at) {
    const Color tint = DrawColor(at.alpha);
    if (tint.a <= 0.001f || m_Particles.empty()) return;
    const float rad = at.rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    for (const Particle& p : m_Particles) {
        const float t = p.age / p.life;
        const float fadeFrom = 1.f - Mathf::Clamp01(p.fadeOut);
        // With fadeOut 0.25 the fade starts at t = 0.75, and at t = 0.9 alpha is 1 - 0.15 / 0.25 =
        // 0.4.
        const float alpha = t <= fadeFrom ? 1.f : 1.f - (t - fadeFrom) / std::max(1e-4f, 1.f - fadeFrom);
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * alpha};
        if (c.a <= 0.001f) continue;
        const Vector2 local = p.pos * at.pixelScale;
        const Vector2 offset{local.x * cs - local.y * sn, local.x * sn + local.y * cs};
        const float grow = Mathf::LerpUnclamped(1.f, p.endSizeFactor, t);
        // The cosine's size narrows the width like a turning card, and the floor keeps a sliver
        // visible when it is edge-on.
        const float flip = p.flutterRate > 0.f ? std::max(0.12f, std::fabs(std::cos(p.flutterPhase))) : 1.f;
        GraphicPlacement one = at;
        one.center = at.center + offset;
        one.size = {p.size.x * grow * flip * at.pixelScale, p.size.y * grow * at.pixelScale};
        one.rotation = at.rotation + p.rotation;
        DrawCommand& d = AddCommand(list, DrawCommand::Kind::Image, one);
        d.color = c;
        d.sprite = p.sprite;
    }
}
