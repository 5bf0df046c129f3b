/*
 * Simulates particles in world space and queues each as a screen-aligned quad. Update settles the
 * pending autoplay, then Simulate ages and moves the living particles before it emits new ones
 * through Emit. Play and Stop only change the cycle's state, so particles already alive run on
 * after a stop unless they are cleared. Draw, bounds and cullRadius read the same particle list
 * without changing it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderContext.h"

namespace {
// Each new system takes the next seed, so two systems made together do not throw identical
// patterns.
uint32_t g_Seed = 12345;
}

ParticleSystem::ParticleSystem() : m_Rng(g_Seed++) {
    castShadows = false;
    sortingOrder = 10;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Decided on the first frame, so code that adds the system can still configure it.
    m_AutoPlayPending = true;
    m_PlayedSinceEnable = false;
}

// With children, f reaches self only through the list GetComponentsInChildren returns; nothing
// here calls it on self separately.
template <class F>
static void ForSystems(ParticleSystem* self, bool withChildren, F f) {
    if (!withChildren) {
        f(self);
        return;
    }
    for (ParticleSystem* ps : self->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(ps);
}

// Rewinds the clock, the burst cursor and the emission remainder but keeps living particles.
// Nothing is emitted here: a burst at time 0 fires in the next Simulate with a positive dt.
void ParticleSystem::Play(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) {
        ps->m_Playing = true;
        ps->m_PlayedSinceEnable = true;
        ps->m_Time = 0.f;
        ps->m_NextBurst = 0;
        ps->m_EmitCarry = 0.f;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(this, withChildren, [clear](ParticleSystem* ps) {
        ps->m_Playing = false;
        if (clear) ps->m_Particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) { ps->m_Particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rot = t->rotation();
    // With 290 particles alive and a maximum of 300, a request for 30 yields 10. A full system
    // gives 0 or less and the loop does not run.
    count = std::min(count, maxParticles - static_cast<int>(m_Particles.size()));
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 off;
        switch (shape.type) {
            case EmitterShape::Point: break;
            case EmitterShape::Circle: {
                // The square root spreads points evenly over the disc's area; a plain random
                // radius would crowd them at the centre.
                float a = Rand01() * 2.f * Mathf::PI, r = std::sqrt(Rand01()) * shape.radius;
                off = {std::cos(a) * r * shape.scale.x, std::sin(a) * r * shape.scale.y, 0.f};
                break;
            }
            case EmitterShape::Box:
                off = {(Rand01() - 0.5f) * shape.scale.x, (Rand01() - 0.5f) * shape.scale.y, 0.f};
                break;
        }
        // The arc is centred on the direction: 90 with an arc of 60 gives angles from 60 to 120
        // degrees.
        float dirDeg = shape.direction + (Rand01() - 0.5f) * shape.arc;
        Vector3 dir(std::cos(dirDeg * Mathf::Deg2Rad), std::sin(dirDeg * Mathf::Deg2Rad), 0.f);
        float speed = startSpeed * (1.f + (Rand01() * 2.f - 1.f) * speedRandomness);
        p.pos = origin + rot * off;
        p.vel = rot * dir * speed;
        p.age = 0.f;
        // With the defaults this runs from 0.56 to 1.04 seconds. The floor of 0.05 keeps the life
        // positive, since Draw divides by it.
        p.life = std::max(0.05f, startLifetime * (1.f + (Rand01() * 2.f - 1.f) * lifetimeRandomness));
        p.size = startSize * (0.75f + 0.5f * Rand01());
        m_Particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (m_AutoPlayPending) {
        m_AutoPlayPending = false;
        // The flag keeps a Play followed by Stop before the first frame from being undone here.
        // Children are left out because each system settles its own autoplay.
        if (playOnAwake && !m_PlayedSinceEnable) Play(false);
    }
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    // Age and move what is alive.
    float damp = std::max(0.f, 1.f - drag * dt);
    for (size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap and i stays put, so the moved one is still aged in
            // this pass. The list's order is not kept.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        p.vel.y -= gravity * dt;
        p.vel *= damp;
        p.pos += p.vel * dt;
        ++i;
    }
    if (!m_Playing) return;
    m_Time += dt;
    if (emission.enabled) {
        const float budget = QualitySettings::particleBudget();
        // The cursor stops at the first burst not yet due, so bursts must be listed by ascending
        // time. A count of 10 at budget 0.25 gives 2.5, rounded to 3.
        for (; m_NextBurst < emission.bursts.size() && emission.bursts[m_NextBurst].time <= m_Time; ++m_NextBurst)
            Emit(std::max(1, static_cast<int>(std::lround(static_cast<float>(emission.bursts[m_NextBurst].count) * budget))));
        if (emission.rateOverTime > 0.f) {
            // The fraction carries over so that low rates still emit: 20 per second at full budget
            // and 0.016 s adds 0.32 a step, and the fourth step reaches 1.28, emits one and keeps
            // 0.28.
            m_EmitCarry += emission.rateOverTime * budget * dt;
            int n = static_cast<int>(m_EmitCarry);
            m_EmitCarry -= static_cast<float>(n);
            Emit(n);
        }
    }
    if (m_Time >= duration) {
        if (loop) {
            // Keeps the overshoot, so a 1 s cycle at 1.016 s goes on from 0.016. The lower limit
            // avoids fmod by zero, which would turn the clock into NaN.
            m_Time = std::fmod(m_Time, std::max(duration, 1e-3f));
            m_NextBurst = 0;
            // Bursts at time 0 of the new cycle fire on the next step.
        } else {
            m_Playing = false;
        }
    }
}

Bounds ParticleSystem::bounds() const {
    Vector3 o = transform()->position();
    Bounds b(o, Vector3::zero());
    for (auto& p : m_Particles) {
        b.Encapsulate(p.pos + Vector3(p.size, p.size, 0) * 0.5f);
        b.Encapsulate(p.pos - Vector3(p.size, p.size, 0) * 0.5f);
    }
    return b;
}

float ParticleSystem::cullRadius() const {
    Vector3 o = transform()->position();
    float r = 0.f;
    // A quad's corner lies about 0.71 of its size from its centre, so adding the full size covers
    // it while endSizeFactor stays below about 1.4.
    for (auto& p : m_Particles) r = std::max(r, Vector3::Distance(o, p.pos) + p.size);
    return r;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (ctx.shadowPass || m_Particles.empty()) return;
    SDL_Texture* tex = ctx.device.SpriteTexture(sprite);
    const Color tint = FinalColor();
    ctx.device.UseTexture(tex);
    for (auto& p : m_Particles) {
        float t = p.age / p.life;
        Color c = Color::Lerp(startColor, endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        if (c.a <= 0.f) continue;
        Vector3 cam = ctx.ToCamera(p.pos);
        if (!ctx.InFront(cam.z)) continue;
        Vector2 s = ctx.ToScreen(cam);
        // Half the side in pixels: size 0.3 with end factor 0.2 is 0.18 units wide at half its
        // life, so 0.09 times the pixels per unit.
        float h = p.size * Mathf::LerpUnclamped(1.f, endSizeFactor, t) * 0.5f * ctx.PixelsPerUnit(cam.z);
        RGBA8 col = RGBA8::From(c);
        // Read before the four pushes, so base to base + 3 name this quad's corners.
        int base = ctx.device.nextIndex();
        ctx.device.Push(s.x - h, s.y - h, col, 0, 0);
        ctx.device.Push(s.x + h, s.y - h, col, 1, 0);
        ctx.device.Push(s.x + h, s.y + h, col, 1, 1);
        ctx.device.Push(s.x - h, s.y + h, col, 0, 1);
        ctx.device.Tri(base, base + 1, base + 2);
        ctx.device.Tri(base, base + 2, base + 3);
    }
}
