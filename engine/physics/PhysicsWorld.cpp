/*
 * Owns the Box2D world and runs each physics step: transform writes are pulled into the bodies,
 * Box2D steps, poses are written back, and queued contact events go out as component callbacks.
 * Bodies, loose colliders and joints sit in registries that the sync walks, and each entry
 * remembers its own slot. Box2D's contact reports only append to m_Events, because the world is
 * locked against changes while it steps; Deliver calls the components afterwards. Overlap queries
 * run the same sync first, so they see current transforms.
 */
#include "engine/physics/PhysicsWorld_internal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/StepTimers.h"

namespace {
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Orders the two ids so that a pair has one key whichever comes first: (7, 3) and (3, 7) both give
// (3, 7).
std::pair<uint64_t, uint64_t> PairKey(uint64_t a, uint64_t b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Appends the item and records its index in `slot`. SIZE_MAX means "not registered", so adding an
// item twice leaves the list as it was.
template <class T>
void AddTo(std::vector<T*>& list, T* item, size_t& slot) {
    if (slot != SIZE_MAX) return;
    slot = list.size();
    list.push_back(item);
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never freed: components destroyed while the process exits still reach it.
    static PhysicsWorld* s_World = [] {
        auto* w = new PhysicsWorld();
        Engine::AddSystem(w, -100);
        return w;
    }();
    return *s_World;
}

PhysicsWorld::PhysicsWorld() {
    m_LayerMasks.fill(kAllLayers);
    // The handler captures `this`, which stays valid because the world is never freed.
    World::OnLayerChanged().Add([this](GameObject* g) { OnLayerChanged(g); });
}

void PhysicsWorld::CreateWorld() {
    static const bool s_QuietTimers = StepTimers::Linked();  // Box2D's step timers read no clock
    (void)s_QuietTimers;
    m_World = std::make_unique<b2World>(ToB2(m_Gravity));
    m_World->SetContactListener(this);
    m_World->SetContactFilter(this);
    m_World->SetDestructionListener(this);
    // The ground body belongs to the b2World that made it, so a pointer from an earlier world must
    // not be kept.
    m_Ground = nullptr;
}

// Made on first use and given no fixtures, so nothing can collide with it. It is not in m_Bodies;
// Box2D frees it together with the world.
b2Body* PhysicsWorld::groundBody() {
    if (!m_Ground) {
        b2BodyDef def;
        def.type = b2_staticBody;
        m_Ground = world().CreateBody(&def);
    }
    return m_Ground;
}

void PhysicsWorld::OnReset() {
    // Engine::Reset destroys every object first, so nothing should be left;
    // anything that is only loses its Box2D pointers before the world goes.
    if (!m_Bodies.empty() || !m_Loose.empty() || !m_Joints.empty())
        Debug::LogWarning("Physics: bodies outlived the reset; they are detached from the dropped world");
    // Destroying a b2World frees its bodies, fixtures and joints without calling the destruction
    // listener, so SayGoodbye will not clear these pointers. They are cleared by hand while the
    // registries still list their owners.
    for (Rigidbody2D* rb : m_Bodies) {
        for (Collider2D* c : rb->m_Colliders) {
            c->m_Fixtures.clear();
            c->m_Rigidbody = nullptr;
            c->m_LooseSlot = SIZE_MAX;
        }
        rb->m_Colliders.clear();
        rb->m_Body = nullptr;
        rb->m_Simulating = false;
        rb->m_Slot = SIZE_MAX;
    }
    for (Collider2D* c : m_Loose) {
        c->m_Fixtures.clear();
        c->m_OwnBody = nullptr;
        c->m_Rigidbody = nullptr;
        c->m_LooseSlot = SIZE_MAX;
    }
    for (SpringJoint2D* j : m_Joints) {
        j->m_Joint = nullptr;
        j->m_Slot = SIZE_MAX;
    }
    m_Bodies.clear();
    m_Loose.clear();
    m_Joints.clear();
    m_Reattach.clear();
    m_Events.clear();
    m_Delivering.clear();
    m_Suppressed.clear();
    m_World.reset();
    m_Ground = nullptr;
    // No world exists at this point; CreateWorld reads the stored gravity when it makes the next
    // one.
    m_Gravity = {0.f, -9.81f};
    m_LayerMasks.fill(kAllLayers);
    queriesHitTriggers = true;
    velocityIterations = 8;
    positionIterations = 3;
    m_PairUpdate = false;
    m_Stepping = false;
}

// ---- settings ---------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector2& g) {
    // Kept even without a world, since CreateWorld passes it to the new one.
    m_Gravity = g;
    if (!m_World) return;
    m_World->SetGravity(ToB2(g));
    // Resting bodies would otherwise sleep through the change.
    for (b2Body* b = m_World->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// Keeps the matrix symmetric: bit `other` of row `layer` must equal bit `layer` of row `other`. If
// layer 9 gets a mask without bit 13, bit 13 of row 9 and bit 9 of row 13 are both cleared. Each
// XOR runs only where the bit differs from the wanted one. When `other` is `layer` itself, both
// references name the same bit, and the second test finds it already settled.
void PhysicsWorld::SetLayerMask(int layer, uint32_t mask) {
    bool changed = false;
    for (int other = 0; other < 32; ++other) {
        const uint32_t want = (mask >> other) & 1u;
        uint32_t& row = m_LayerMasks[static_cast<size_t>(layer)];
        uint32_t& col = m_LayerMasks[static_cast<size_t>(other)];
        if (((row >> other) & 1u) != want) { row ^= 1u << other; changed = true; }
        if (((col >> layer) & 1u) != want) { col ^= 1u << layer; changed = true; }
    }
    if (!changed || !m_World) return;
    // Every changed pair has `layer` on one side: re-filtering its fixtures
    // drops contacts that are now ignored and looks for those now allowed.
    for (b2Body* b = m_World->GetBodyList(); b; b = b->GetNext()) {
        bool touched = false;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetFilterData().categoryBits != layer) continue;
            f->Refilter();
            touched = true;
        }
        if (touched && b->GetType() != b2_staticBody) b->SetAwake(true);
    }
}

// Gives the layer number itself, not a flag: layer 12 is stored as 12, not as 1 << 12. Box2D's
// category has 16 bits, too few for 32 flags, and ShouldCollide reads it back as a number.
uint16_t PhysicsWorld::FilterLayer(const GameObject* g) {
    const int layer = g->layer();
    if (layer >= 0 && layer < 32) return static_cast<uint16_t>(layer);
    Debug::LogError(Format("Physics: layer {0} of \"{1}\" is not one of the 32 layers; its colliders use layer 0", layer, g->name()));
    return 0;
}

void PhysicsWorld::OnLayerChanged(GameObject* g) {
    for (auto& c : g->components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get())) col->ApplyLayer();
}

// ---- registries -------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) { AddTo(m_Bodies, rb, rb->m_Slot); }
void PhysicsWorld::AddLoose(Collider2D* c) { AddTo(m_Loose, c, c->m_LooseSlot); }
void PhysicsWorld::AddJoint(SpringJoint2D* j) { AddTo(m_Joints, j, j->m_Slot); }

// Removes in constant time by moving the last entry into the freed slot: taking B out of [A, B, C]
// leaves [A, C], with C's slot now 1. The order of the list is therefore not kept. If `rb` is
// itself the last entry it is written over itself, so its slot must be set to SIZE_MAX after the
// move, not before. RemoveLoose and RemoveJoint work the same way.
void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (rb->m_Slot == SIZE_MAX) return;
    Rigidbody2D* last = m_Bodies.back();
    m_Bodies[rb->m_Slot] = last;
    last->m_Slot = rb->m_Slot;
    m_Bodies.pop_back();
    rb->m_Slot = SIZE_MAX;
}

void PhysicsWorld::RemoveLoose(Collider2D* c) {
    if (c->m_LooseSlot == SIZE_MAX) return;
    Collider2D* last = m_Loose.back();
    m_Loose[c->m_LooseSlot] = last;
    last->m_LooseSlot = c->m_LooseSlot;
    m_Loose.pop_back();
    c->m_LooseSlot = SIZE_MAX;
}

void PhysicsWorld::RemoveJoint(SpringJoint2D* j) {
    if (j->m_Slot == SIZE_MAX) return;
    SpringJoint2D* last = m_Joints.back();
    m_Joints[j->m_Slot] = last;
    last->m_Slot = j->m_Slot;
    m_Joints.pop_back();
    j->m_Slot = SIZE_MAX;
}

void PhysicsWorld::QueueReattach(Collider2D* c) { m_Reattach.emplace_back(c); }

// Drops the suppressed pairs that contain this collider on either side. Deliver skips an event
// whose collider is gone before it looks at m_Suppressed, so such entries would otherwise stay
// behind.
void PhysicsWorld::Forget(Collider2D* c) {
    if (m_Suppressed.empty()) return;
    const uint64_t id = c->GetInstanceID();
    std::erase_if(m_Suppressed, [id](const auto& p) { return p.first == id || p.second == id; });
}

void PhysicsWorld::ProcessReattach() {
    if (m_Reattach.empty()) return;
    // The queue is moved out first, so a collider queued while this loop runs goes into the
    // emptied m_Reattach and waits for the next call instead of disturbing the iteration.
    auto list = std::move(m_Reattach);
    m_Reattach.clear();
    for (auto& r : list)
        if (Collider2D* c = r.get())
            if (!c->IsDestroying()) c->Reconcile();
}

// Wakes sleeping dynamic bodies whose bounding boxes overlap those of this body's fixtures. The
// test is coarse, but waking a neighbour that does not really touch costs only a little solver
// work. The body must be enabled, because a disabled one has no broad-phase proxies for GetAABB to
// read.
void PhysicsWorld::WakeAround(b2Body* body) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) m_World->QueryAABB(&waker, f->GetAABB(i));
}

// ---- the step ---------------------------------------------------------------

void PhysicsWorld::SyncTransforms(float dt) {
    if (!m_World) return;
    ProcessReattach();
    for (size_t i = 0; i < m_Bodies.size(); ++i) {
        Rigidbody2D* rb = m_Bodies[i];
        if (rb->m_Simulating) rb->Pull(dt);
    }
    for (size_t i = 0; i < m_Loose.size(); ++i) {
        Collider2D* c = m_Loose[i];
        b2Body* b = c->body();
        if (b && b->IsEnabled()) c->Pull();
    }
    // Settles any collider queued by the two loops above now, rather than at the next sync.
    ProcessReattach();
    for (size_t i = 0; i < m_Joints.size(); ++i) {
        SpringJoint2D* j = m_Joints[i];
        // A joint that Box2D destroyed along with a body was marked dirty by SayGoodbye and is
        // built again here.
        if (j->m_Dirty || !j->m_Joint) j->Build();
    }
}

void PhysicsWorld::Step(float dt) {
    if (!m_World) return;  // nothing physical was ever made
    // The flag stays set until Deliver returns, so a callback that asks for a step ends up here. A
    // nested step would swap and clear m_Delivering while the outer loop is still reading it.
    if (m_Stepping) {
        Debug::LogError("Physics: a step was asked for from inside a physics callback; it is skipped");
        return;
    }
    m_Stepping = true;
    SyncTransforms(dt);
    // Runs after the sync so that the poses just pulled are taken into account. The cast is needed
    // because b2World exposes its contact manager only as const.
    if (m_PairUpdate) {
        // Bodies that jumped: find their new contacts now rather than a step late.
        const_cast<b2ContactManager&>(m_World->GetContactManager()).FindNewContacts();
        m_PairUpdate = false;
    }
    // Only Box2D's own step is timed, and the seconds add up over steps; the sync, the write-back
    // and the callbacks are left out.
    if (timeBox2DStep) {
        const auto t0 = std::chrono::steady_clock::now();
        m_World->Step(dt, velocityIterations, positionIterations);
        box2DStepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    } else {
        m_World->Step(dt, velocityIterations, positionIterations);
    }
    // Comes before Deliver so that callbacks read transforms that already hold the result of this
    // step.
    WriteBack();
    Deliver();
    m_Stepping = false;
}

void PhysicsWorld::WriteBack() {
    for (size_t i = 0; i < m_Bodies.size(); ++i) {
        Rigidbody2D* rb = m_Bodies[i];
        if (rb->m_Simulating) rb->AfterStep();
    }
}

// ---- contacts ---------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // The fixture's category holds its object's layer (0..31).
    const uint16_t la = a->GetFilterData().categoryBits;
    const uint16_t lb = b->GetFilterData().categoryBits;
    // For layers 9 and 13 this reads bit 13 of row 9. The matrix is symmetric, so the order of the
    // fixtures does not matter. The masking by 31 keeps the row index and the shift in range. As
    // this replaces Box2D's default filter, mask bits and group indices have no effect.
    return ((m_LayerMasks[la & 31u] >> (lb & 31u)) & 1u) != 0;
}

void PhysicsWorld::BeginContact(b2Contact* contact) { Queue(contact, true); }
void PhysicsWorld::EndContact(b2Contact* contact) { Queue(contact, false); }

namespace {
// Whether a collision event could reach any component of the collider's
// object or of its body's object (those ForReceivers calls): an enabled one
// that has not shown it ignores the callback. A component switched off when
// the contact begins or ends does not hear of it, as at delivery.
bool MayHear(Collider2D* self, bool enter) {
    auto any = [enter](GameObject* g) {
        for (const auto& c : g->components())
            if (c->hearsCollisions(enter) && c->enabled()) return true;  // the transform is deaf
        return false;
    };
    GameObject* own = self->gameObject();
    if (any(own)) return true;
    Rigidbody2D* rb = self->attachedRigidbody();
    return rb && rb->gameObject() != own && any(rb->gameObject());
}
}  // namespace

// Called by Box2D, possibly in the middle of a step, so it only records. What the callbacks need
// is copied out of the contact, which may have changed or been destroyed by the time of delivery.
void PhysicsWorld::Queue(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;  // a collider on its way out
    // One sensor is enough to make the contact a trigger event for both sides.
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    // Balls touch one another all the time and nothing in the game listens:
    // no event (nor its manifold) for a collision no one would hear.
    if (!trigger && !MayHear(ca, begin) && !MayHear(cb, begin)) return;
    ContactEvent& e = m_Events.emplace_back();
    e.kind = trigger ? (begin ? ContactEvent::TriggerEnter : ContactEvent::TriggerExit)
                     : (begin ? ContactEvent::CollisionEnter : ContactEvent::CollisionExit);
    e.a = ca;
    e.b = cb;
    if (begin && !trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = static_cast<uint8_t>(std::min(contact->GetManifold()->pointCount, 2));
        e.normal = wm.normal;
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = wm.points[i];
            e.separations[i] = wm.separations[i];
        }
        // Read now because the solver may have changed both velocities by the time Deliver runs.
        e.velA = fa->GetBody()->GetLinearVelocity();
        e.velB = fb->GetBody()->GetLinearVelocity();
    }
}

// Finds the pair in either order and, with `erase`, removes a single entry. Each dropped enter
// adds its own entry, so two dropped enters cancel exactly two exits.
bool PhysicsWorld::IsSuppressed(uint64_t a, uint64_t b, bool erase) {
    const auto key = PairKey(a, b);
    auto it = std::find(m_Suppressed.begin(), m_Suppressed.end(), key);
    if (it == m_Suppressed.end()) return false;
    if (erase) m_Suppressed.erase(it);
    return true;
}

namespace {
// Calls `fn` on every enabled component of the collider's object, and of its
// body's object when that is another one. Components added by a callback are
// called too; destruction is deferred to the end of the frame, so every
// pointer stays valid here.
template <class Fn>
void ForReceivers(Collider2D* self, Fn fn) {
    GameObject* own = self->gameObject();
    auto call = [&fn](GameObject* g) {
        if (!g || g->IsDestroying() || !g->activeInHierarchy()) return;
        const auto& comps = g->components();
        // The list is indexed afresh each time because a callback may add components and so move
        // its storage. The enabled test is also made per component, so one that an earlier
        // callback switched off is skipped.
        for (size_t k = 0; k < comps.size(); ++k) {
            Component* c = comps[k].get();
            if (c->IsTransform() || c->IsDestroying() || !c->enabled()) continue;
            fn(c);
        }
    };
    call(own);
    Rigidbody2D* rb = self->attachedRigidbody();
    if (rb && rb->gameObject() != own) call(rb->gameObject());
}
}  // namespace

void PhysicsWorld::Deliver() {
    if (m_Events.empty()) return;
    m_Delivering.swap(m_Events);  // callbacks that end contacts queue for the next delivery
    for (size_t i = 0; i < m_Delivering.size(); ++i) {
        // The reference holds through the callbacks, since new events are appended to m_Events and
        // not to this list.
        ContactEvent& e = m_Delivering[i];
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        // A collider that went away after the event was queued silences it for both sides.
        if (!a || !b) continue;
        // Only an enter requires both colliders to be active. An exit is passed on even if one has
        // been switched off, so the other side still learns that the contact ended, unless the
        // enter was suppressed.
        const bool enter = e.kind == ContactEvent::TriggerEnter || e.kind == ContactEvent::CollisionEnter;
        if (enter) {
            // Switched off (by an earlier callback, say) before hearing of it:
            // the pair never entered, so its exit is dropped too.
            if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) {
                m_Suppressed.push_back(PairKey(a->GetInstanceID(), b->GetInstanceID()));
                continue;
            }
        } else if (!m_Suppressed.empty() && IsSuppressed(a->GetInstanceID(), b->GetInstanceID(), true)) {
            continue;
        }
        switch (e.kind) {
            case ContactEvent::TriggerEnter:
                ForReceivers(a, [b](Component* c) { c->OnTriggerEnter2D(b); });
                ForReceivers(b, [a](Component* c) { c->OnTriggerEnter2D(a); });
                break;
            case ContactEvent::TriggerExit:
                ForReceivers(a, [b](Component* c) { c->OnTriggerExit2D(b); });
                ForReceivers(b, [a](Component* c) { c->OnTriggerExit2D(a); });
                break;
            case ContactEvent::CollisionEnter:
            case ContactEvent::CollisionExit: {
                auto make = [&e](Collider2D* self, Collider2D* other, bool selfIsA) {
                    Collision2D c;
                    c.collider = other;
                    c.otherCollider = self;
                    c.rigidbody = other->attachedRigidbody();
                    c.otherRigidbody = self->attachedRigidbody();
                    c.gameObject = other->gameObject();
                    c.transform = other->transform();
                    const b2Vec2 vSelf = selfIsA ? e.velA : e.velB;
                    const b2Vec2 vOther = selfIsA ? e.velB : e.velA;
                    // For a ball moving at (0, -5) that hits a resting floor, the ball is told (0,
                    // 0) - (0, -5) = (0, 5) and the floor is told (0, -5).
                    c.relativeVelocity = FromB2(vOther - vSelf);
                    c.contactCount = e.pointCount;
                    // Box2D's normal points from A to B; ours from the collider hit towards self.
                    const Vector2 n = selfIsA ? FromB2(-e.normal) : FromB2(e.normal);
                    for (int k = 0; k < e.pointCount; ++k) c.contacts[k] = {FromB2(e.points[k]), n, e.separations[k]};
                    return c;
                };
                // Both views are built before any callback runs, so what the receivers of `a`
                // change does not alter the data handed to those of `b`.
                const Collision2D forA = make(a, b, true);
                const Collision2D forB = make(b, a, false);
                if (e.kind == ContactEvent::CollisionEnter) {
                    ForReceivers(a, [&forA](Component* c) { c->OnCollisionEnter2D(forA); });
                    ForReceivers(b, [&forB](Component* c) { c->OnCollisionEnter2D(forB); });
                } else {
                    ForReceivers(a, [&forA](Component* c) { c->OnCollisionExit2D(forA); });
                    ForReceivers(b, [&forB](Component* c) { c->OnCollisionExit2D(forB); });
                }
                break;
            }
        }
    }
    m_Delivering.clear();
}

// ---- destruction ------------------------------------------------------------

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // Box2D calls this when a joint goes because one of its bodies was destroyed. The dangling
    // pointer is cleared, and the dirty mark makes the next SyncTransforms build the joint again.
    // Joints without user data are ignored.
    if (auto* j = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer)) {
        j->m_Joint = nullptr;
        j->m_Dirty = true;
    }
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    // Reached for fixtures destroyed along with their body; the collider must not keep a pointer
    // to freed memory.
    if (Collider2D* c = ColliderOf(fixture)) std::erase(c->m_Fixtures, fixture);
}

// ---- queries ----------------------------------------------------------------

void PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& xf, int mask, bool firstOnly, std::vector<Collider2D*>& out) {
    // Without a world there is nothing to hit, and `out` stays as it was passed in.
    if (!m_World) return;
    SyncTransforms(0.f);
    struct Query : b2QueryCallback {
        const b2Shape* shape;
        b2Transform xf;
        uint32_t mask;
        bool triggers, firstOnly;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // Returning true tells Box2D to go on with the next fixture, so every rejected one
            // returns true.
            if (!c || (f->IsSensor() && !triggers)) return true;
            if (((mask >> (f->GetFilterData().categoryBits & 31u)) & 1u) == 0) return true;
            // One collider can own several fixtures, such as the edges and caps of an edge
            // collider, but it is listed once.
            if (std::find(out->begin(), out->end(), c) != out->end()) return true;
            const b2Shape* other = f->GetShape();
            for (int i = 0; i < other->GetChildCount(); ++i) {
                // The tree search only compares bounding boxes, so the real shapes are tested
                // here. A small box near the corner of a circle's bounding box can pass the first
                // test and fail this one.
                if (b2TestOverlap(shape, 0, other, i, xf, f->GetBody()->GetTransform())) {
                    out->push_back(c);
                    // False ends the search, which is how the single-result queries stop at their
                    // first hit.
                    return !firstOnly;
                }
            }
            return true;
        }
    } q;
    q.shape = &shape;
    q.xf = xf;
    // Unsigned, so that the shift in ReportFixture brings in zeros. The default mask ~4 becomes
    // 0xFFFFFFFB, which admits every layer but 2.
    q.mask = static_cast<uint32_t>(mask);
    q.triggers = queriesHitTriggers;
    q.firstOnly = firstOnly;
    q.out = &out;
    b2AABB aabb;
    // Child 0 is the whole shape here, as the circles and boxes the queries pass in have a single
    // child.
    shape.ComputeAABB(&aabb, xf, 0);
    m_World->QueryAABB(&q, aabb);
}
