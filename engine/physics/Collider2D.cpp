/*
 * Keeps a collider's Box2D fixtures in step with its object. Reconcile, run on enable and disable,
 * finds the owning rigidbody, and Attach builds fixtures on that body or, with none, on a static
 * body of the collider's own. CreateFixtures records the frame and transform versions used; Pull
 * compares against them to do nothing, move the own body, reshape, or queue a reattachment.
 * Setters edit fixtures in place where Box2D allows it and rebuild them otherwise. Changes of
 * shape or density end in ApplyMass, so the rigidbody's mass follows.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld_internal.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
// Copies a freshly built shape over a fixture's own, when Box2D allows it
// (same type and vertex count): the fixture keeps its contacts.
bool CopyInPlace(const b2Shape* src, b2Shape* dst) {
    if (src->GetType() != dst->GetType()) return false;
    switch (src->GetType()) {
        case b2Shape::e_circle:
            *static_cast<b2CircleShape*>(dst) = *static_cast<const b2CircleShape*>(src);
            return true;
        case b2Shape::e_polygon: {
            auto* d = static_cast<b2PolygonShape*>(dst);
            const auto* s = static_cast<const b2PolygonShape*>(src);
            if (d->m_count != s->m_count) return false;
            *d = *s;
            return true;
        }
        case b2Shape::e_edge:
            *static_cast<b2EdgeShape*>(dst) = *static_cast<const b2EdgeShape*>(src);
            return true;
        default:
            return false;
    }
}
}  // namespace

Collider2D::~Collider2D() {
    // A collider that was never attached leaves without touching the physics world.
    if (m_Fixtures.empty() && !m_OwnBody && !m_Rigidbody && m_LooseSlot == SIZE_MAX) return;
    // Must precede Detach: destroying a touching fixture makes Box2D report the end of its
    // contact, and the listener would find a pointer to a half-destroyed collider.
    for (b2Fixture* f : m_Fixtures) f->GetUserData().pointer = 0;  // no callbacks about it any more
    Detach();
    PhysicsWorld::Get().Forget(this);
}

void Collider2D::OnEnable() { Reconcile(); }
void Collider2D::OnDisable() { Reconcile(); }

// Null until Attach has run, or while the rigidbody has no Box2D body yet.
b2Body* Collider2D::body() const {
    if (m_OwnBody) return m_OwnBody;
    return m_Rigidbody ? m_Rigidbody->m_Body : nullptr;
}

// Loose means the simulation does not carry this transform along by itself: the collider has its
// own static body, or sits on a different object from its rigidbody.
bool Collider2D::IsLoose() const {
    return m_OwnBody || (m_Rigidbody && m_Rigidbody->gameObject() != gameObject());
}

// Searches its own object first, then upwards. Rigidbodies being destroyed are skipped, so the
// search can settle on the next one above, or on none.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (!c->IsDestroying())
                if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) return rb;
    return nullptr;
}

void Collider2D::Reconcile() {
    if (IsDestroying()) return;  // the destructor cleans up
    if (!Wanted()) {
        if (m_OwnBody) {
            // The own body serves this collider alone, so it is switched off whole and keeps its
            // fixtures for the return. A shared body still simulating must stay on, so there the
            // fixtures are dropped.
            if (m_OwnBody->IsEnabled()) m_OwnBody->SetEnabled(false);
        } else if (m_Rigidbody && m_Rigidbody->WantsSimulation()) {
            DropFixtures();
        }
        // Otherwise the body leaves the simulation with this collider (it
        // drops its fixtures with it, and builds them again on return).
        return;
    }
    Rigidbody2D* rb = FindRigidbody();
    // Still attached if the rigidbody found is the one recorded, or if none is found and the own
    // body exists. Gaining, losing or changing a rigidbody fails this test and leads to a full
    // reattachment.
    const bool attached = rb ? m_Rigidbody == rb : m_OwnBody != nullptr;
    if (!attached) {
        Detach();
        Attach(rb);
        return;
    }
    if (m_OwnBody && !m_OwnBody->IsEnabled()) {
        Pull();  // where the transform is now, while it is cheap
        m_OwnBody->SetEnabled(true);
    }
    if (m_Fixtures.empty()) CreateFixtures();
}

void Collider2D::Attach(Rigidbody2D* rb) {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (rb) {
        if (!rb->m_Body) rb->CreateBody();  // which takes this collider in
        // CreateBody may have attached this collider already; going on would list it twice and
        // double its fixtures.
        if (m_Rigidbody == rb) return;
        m_Rigidbody = rb;
        rb->m_Colliders.push_back(this);
    } else {
        // The body takes position and rotation. Box2D bodies have no scale, so ComputeFrame puts
        // that into the shapes.
        Transform* t = transform();
        const Vector3 p = t->position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = t->rotation().zAngle() * Mathf::Deg2Rad;
        m_OwnBody = w.world().CreateBody(&def);
    }
    // Comes after the body pointers are set, because IsLoose reads them.
    if (IsLoose()) w.AddLoose(this);
    CreateFixtures();
    if (m_OwnBody) w.WakeAround(m_OwnBody);
}

void Collider2D::Detach() {
    // Fixtures on a shared body must be destroyed one by one. Those on the own body go with it in
    // DestroyBody below.
    if (!m_Fixtures.empty() && !m_OwnBody)
        if (b2Body* b = body())
            for (b2Fixture* f : m_Fixtures) b->DestroyFixture(f);
    m_Fixtures.clear();
    if (m_OwnBody) {
        b2Body* own = m_OwnBody;
        // Cleared before DestroyBody, so anything that asks for the body during the call does not
        // get one being destroyed.
        m_OwnBody = nullptr;
        PhysicsWorld::Get().world().DestroyBody(own);
    }
    if (m_LooseSlot != SIZE_MAX) PhysicsWorld::Get().RemoveLoose(this);
    if (Rigidbody2D* rb = m_Rigidbody) {
        m_Rigidbody = nullptr;
        // Removed from the list before ApplyMass, so the mass is worked out without this collider.
        std::erase(rb->m_Colliders, this);
        if (!rb->IsDestroying()) rb->ApplyMass();
    }
}

void Collider2D::CreateFixtures() {
    b2Body* b = body();
    if (!b) return;
    m_Frame = ComputeFrame();
    // Recorded together with m_Frame, so the next Pull measures changes from exactly this build.
    MarkSynced();
    ColliderShapeBuffer shapes;
    BuildShapes(m_Frame, shapes);
    b2FixtureDef def;
    def.friction = m_Friction;
    def.restitution = m_Bounciness;
    def.isSensor = m_IsTrigger;
    def.density = m_IsTrigger ? 0.f : m_Density;  // a trigger adds no mass
    def.filter.categoryBits = PhysicsWorld::FilterLayer(gameObject());
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
    // Leads from a fixture back to its collider; the destructor zeroes it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (int i = 0; i < shapes.count(); ++i) {
        // CreateFixture clones the shape, so the local buffer may go out of scope afterwards.
        def.shape = shapes.shape(i);
        m_Fixtures.push_back(b->CreateFixture(&def));
    }
    if (m_Rigidbody) m_Rigidbody->ApplyMass();
}

// Unlike Detach, keeps the body link and the loose slot, so CreateFixtures alone can bring the
// collider back.
void Collider2D::DropFixtures() {
    if (m_Fixtures.empty()) return;
    if (b2Body* b = body())
        for (b2Fixture* f : m_Fixtures) b->DestroyFixture(f);
    m_Fixtures.clear();
    if (m_Rigidbody) m_Rigidbody->ApplyMass();
}

void Collider2D::Reshape() {
    if (m_Fixtures.empty()) return;
    m_Frame = ComputeFrame();
    ColliderShapeBuffer shapes;
    BuildShapes(m_Frame, shapes);
    bool inPlace = shapes.count() == static_cast<int>(m_Fixtures.size());
    for (int i = 0; inPlace && i < shapes.count(); ++i) {
        // Stops at the first shape that does not fit. Fixtures already overwritten by then do not
        // matter, since the rebuild below replaces the whole set.
        inPlace = CopyInPlace(shapes.shape(i), m_Fixtures[static_cast<size_t>(i)]->GetShape());
    }
    if (!inPlace) {
        DropFixtures();
        CreateFixtures();
        return;
    }
    b2Body* b = body();
    // Moving the body onto itself refreshes the shapes' bounds in the broad phase.
    if (b->IsEnabled()) b->SetTransform(b->GetPosition(), b->GetAngle());
    // A sleeping body would not react to its new shape.
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    if (m_Rigidbody) m_Rigidbody->ApplyMass();
}

// The second case serves an enabled collider that has a body but whose last BuildShapes gave no
// shapes.
void Collider2D::ShapeChanged() {
    if (!m_Fixtures.empty()) Reshape();
    else if (Wanted() && body()) CreateFixtures();
}

Collider2D::Frame Collider2D::ComputeFrame() const {
    Transform* t = transform();
    if (!IsLoose() || m_OwnBody) {
        // The body sits on this object: only the scale stays to apply.
        const Vector3 s = t->lossyScale();
        return Frame{{0.f, 0.f}, {s.x, 0.f}, {0.f, s.y}};
    }
    // On a child of the body's object: through world space into the body's frame.
    Transform* bt = m_Rigidbody->transform();
    const Vector3 bp = bt->position();
    const float ba = bt->rotation().zAngle() * Mathf::Deg2Rad;
    const float c = std::cos(ba), s = std::sin(ba);
    // Subtracts the body's position, then turns by minus its angle. With the body at (2, 1) turned
    // 90 degrees, world point (2, 4) has dx = 0, dy = 3 and becomes (3, 0).
    auto toBody = [&](const Vector3& w) {
        const float dx = w.x - bp.x, dy = w.y - bp.y;
        return Vector2{c * dx + s * dy, -s * dx + c * dy};
    };
    const Vector2 o = toBody(t->TransformPoint(Vector3::zero()));
    // Subtracting the mapped origin leaves pure directions that carry the child's rotation and
    // scale relative to the body.
    return Frame{o, toBody(t->TransformPoint(Vector3::right())) - o, toBody(t->TransformPoint(Vector3::up())) - o};
}

void Collider2D::MarkSynced() {
    Transform* t = transform();
    m_SyncedVersion = t->version();
    m_SyncedStructure = t->structureVersion();
    if (m_Rigidbody && !m_OwnBody) {
        m_SyncedBodyVersion = m_Rigidbody->transform()->version();
        m_SyncedBodyScale = m_Rigidbody->transform()->lossyScale();
    }
}

void Collider2D::Pull() {
    Transform* t = transform();
    const uint32_t version = t->version();
    if (version == m_SyncedVersion) return;
    // The counts are comparable only while the hierarchy is unchanged, hence the structure check.
    if (m_Rigidbody && !m_OwnBody && t->structureVersion() == m_SyncedStructure) {
        // On a child of a moving body: every move of the body counts in this
        // transform's version too. When the two counts moved alike, nothing
        // between the body and this collider changed, so its shape in the
        // body's frame holds, unless the body's scale changed.
        const uint32_t bodyVersion = m_Rigidbody->transform()->version();
        // Collider 10 to 13 and body 4 to 7 both moved by 3, so only the body moved; body 4 to 6
        // would mean a change in between. Unsigned subtraction keeps this right when a counter
        // wraps.
        const bool onlyTheBodyMoved = version - m_SyncedVersion == bodyVersion - m_SyncedBodyVersion;
        // Stored before the early return, so the next comparison starts from here.
        m_SyncedVersion = version;
        m_SyncedBodyVersion = bodyVersion;
        if (onlyTheBodyMoved && m_Rigidbody->transform()->lossyScale() == m_SyncedBodyScale) return;
    }
    MarkSynced();
    PhysicsWorld& w = PhysicsWorld::Get();
    // Re-parented under another body (or under one at all)?
    if (FindRigidbody() != m_Rigidbody) {
        // Reattaching alters the world's loose list through RemoveLoose and AddLoose, so it is
        // queued with the world instead of done here.
        w.QueueReattach(this);
        return;
    }
    if (m_OwnBody) {
        const Vector3 p = t->position();
        const float a = t->rotation().zAngle() * Mathf::Deg2Rad;
        const b2Vec2& cur = m_OwnBody->GetPosition();
        // Exact comparison works because the body was placed from these same conversions. A change
        // of z or scale alone does not move it.
        if (p.x != cur.x || p.y != cur.y || a != m_OwnBody->GetAngle()) {
            m_OwnBody->SetTransform({p.x, p.y}, a);
            if (m_OwnBody->IsEnabled()) {
                w.WakeAround(m_OwnBody);
                w.NeedPairUpdate();
            }
        }
    }
    // For an own body the frame holds only scale, so a plain move ends here without a reshape.
    if (!ComputeFrame().Near(m_Frame)) Reshape();
}

void Collider2D::ApplyLayer() {
    if (m_Fixtures.empty()) return;
    const uint16_t layer = PhysicsWorld::FilterLayer(gameObject());
    for (b2Fixture* f : m_Fixtures) {
        b2Filter fd = f->GetFilterData();
        // Skipped because SetFilterData makes Box2D filter the fixture's contacts again, even for
        // an equal layer.
        if (fd.categoryBits == layer) continue;
        fd.categoryBits = layer;
        f->SetFilterData(fd);  // drops contacts now ignored, looks for the ones now allowed
    }
    if (b2Body* b = body())
        if (b->GetType() != b2_staticBody && b->IsEnabled()) b->SetAwake(true);
}

// ---- properties -------------------------------------------------------------

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == m_IsTrigger) return;
    m_IsTrigger = trigger;
    // New fixtures: the old contacts end (exits) and new ones begin as the other kind.
    if (!m_Fixtures.empty()) {
        DropFixtures();
        // Also chooses the density afresh, so a collider turned trigger stops adding mass and one
        // turned solid adds it again.
        CreateFixtures();
    }
}

void Collider2D::SetOffset(const Vector2& offset) {
    if (offset == m_Offset) return;
    m_Offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    m_Friction = std::max(friction, 0.f);
    for (b2Fixture* f : m_Fixtures) f->SetFriction(m_Friction);
    // Box2D mixes friction once, when a contact is created, so existing contacts would keep the
    // old value. The list covers the whole body; contacts of its other colliders just get their
    // mix computed again.
    if (b2Body* b = body())
        for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->contact->ResetFriction();
}

void Collider2D::SetBounciness(float bounciness) {
    m_Bounciness = std::max(bounciness, 0.f);
    for (b2Fixture* f : m_Fixtures) f->SetRestitution(m_Bounciness);
    // Restitution is likewise stored in the contact and needs the same reset.
    if (b2Body* b = body())
        for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->contact->ResetRestitution();
}

void Collider2D::SetDensity(float density) {
    m_Density = std::max(density, 0.f);
    // A trigger's fixtures stay at density 0; the stored value takes effect when it becomes solid.
    if (!m_IsTrigger)
        for (b2Fixture* f : m_Fixtures) f->SetDensity(m_Density);
    // Changing a fixture's density does not update the body's mass in Box2D.
    if (m_Rigidbody) m_Rigidbody->ApplyMass();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (m_Rigidbody) return m_Rigidbody;
    if (m_OwnBody) return nullptr;  // a static collider, known without a search
    // Not attached yet, for example before the first enable, so the hierarchy is searched.
    return FindRigidbody();
}

bool Collider2D::isSimulated() const {
    b2Body* b = body();
    return !m_Fixtures.empty() && b && b->IsEnabled();
}

Bounds Collider2D::bounds() const {
    // Brings in transform changes made since the last sync, so the box matches where the object is
    // now.
    PhysicsWorld::Get().SyncTransforms(0.f);
    if (!isSimulated()) return Bounds(transform()->position(), Vector3::zero());
    b2AABB box;
    box.lowerBound.Set(0.f, 0.f);
    box.upperBound.Set(0.f, 0.f);
    // The first box replaces the placeholder; combining with it would stretch the result to
    // include the world origin.
    bool first = true;
    const b2Transform& xf = body()->GetTransform();
    for (b2Fixture* f : m_Fixtures) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, xf, i);
            if (first) box = a;
            else box.Combine(a);
            first = false;
        }
    }
    Bounds out;
    // The shapes are flat, so the box has no depth and lies at the object's z.
    const float z = transform()->position().z;
    out.SetMinMax({box.lowerBound.x, box.lowerBound.y, z}, {box.upperBound.x, box.upperBound.y, z});
    return out;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    PhysicsWorld::Get().SyncTransforms(0.f);
    if (!isSimulated()) return false;
    // Box2D's point test is false for an edge shape, which has no inside.
    for (b2Fixture* f : m_Fixtures)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}
