#include "game/gameplay/obstacles/SpinningBlades.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"

void SpinningBlades::Awake() {
    // Only triggers and blades are on this layer: nothing is lost by it.
    const int layer = LayerMask::NameToLayer("Obstacle");
    if (!Physics2D::GetIgnoreLayerCollision(layer, layer)) Physics2D::IgnoreLayerCollision(layer, layer, true);
}

void SpinningBlades::FixedUpdate() {
    if (!m_Body || m_Body->bodyType() != RigidbodyType2D::Dynamic) return;
    const float w = m_Body->angularVelocity();
    if (std::fabs(w) >= kIdleSpin) {
        m_LastTurn = w > 0.f ? 1.f : -1.f;
        return;
    }
    m_Body->SetAngularVelocity(kIdleSpin * m_LastTurn);
}

void SpinningBlades::Init(float m_Largeur, float m_Hauteur) {
    if (m_N1) m_N1->transform()->SetLocalScale(Vector3(m_Largeur, m_Hauteur, 1.f));

    // The blade floats (no gravity) and turns freely about its pin.
    if (!m_Body) m_Body = GetComponent<Rigidbody2D>();
    if (!m_Body) m_Body = gameObject()->AddComponent<Rigidbody2D>();
    m_Body->SetBodyType(RigidbodyType2D::Dynamic);
    m_Body->SetGravityScale(0.f);
    m_Body->SetMass(kMass);
    m_Body->SetAngularDrag(kAngularDrag);
    m_Body->SetDrag(kDrag);

    // The spring from the pin to the same spot of the world.
    const Vector2 anchor(m_Largeur * 0.5f, 0.f);
    const Vector3 pin = transform()->TransformPoint(Vector3(anchor.x, anchor.y, 0.f));
    if (!m_Joint) m_Joint = gameObject()->AddComponent<SpringJoint2D>();
    m_Joint->SetConnectedBody(nullptr);
    m_Joint->SetAnchor(anchor);
    m_Joint->SetConnectedAnchor(Vector2(pin.x, pin.y));
    m_Joint->SetAutoConfigureDistance(false);
    m_Joint->SetDistance(0.f);
    m_Joint->SetDampingRatio(kDampingRatio);
    m_Joint->SetFrequency(kFrequency);
    if (m_Pin) m_Pin->transform()->SetLocalPosition(Vector3(anchor.x, anchor.y, m_Pin->transform()->localPosition().z));

    // The theme's looks (the materials are shared, the theme colours them).
    if (m_BladeRenderer) m_BladeRenderer->SetSharedMaterial(ObstacleMaterials::SpinningBlade());
    if (m_skinPinRenderer) m_skinPinRenderer->SetSharedMaterial(ObstacleMaterials::Pin());
}
