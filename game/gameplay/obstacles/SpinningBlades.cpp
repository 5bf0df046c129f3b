#include "game/gameplay/obstacles/SpinningBlades.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"

void SpinningBlades::Init(float m_Largeur, float m_Hauteur) {
    if (m_N1) m_N1->transform()->SetLocalScale(Vector3(m_Largeur, m_Hauteur, 1.f));

    // The blade floats (no gravity) and turns freely; only the spring at its
    // pin holds it where it was built. The pin is the blade's middle, so a
    // blade sweeps the circle its own length spans and never reaches into
    // its neighbours or the side walls.
    if (!m_Body) m_Body = GetComponent<Rigidbody2D>();
    if (!m_Body) m_Body = gameObject()->AddComponent<Rigidbody2D>();
    m_Body->SetBodyType(RigidbodyType2D::Dynamic);
    m_Body->SetGravityScale(0.f);
    m_Body->SetMass(kMass);
    m_Body->SetAngularDrag(kAngularDrag);
    m_Body->SetDrag(kDrag);

    if (!m_Joint) m_Joint = gameObject()->AddComponent<SpringJoint2D>();
    const Vector3 pin = transform()->position();
    m_Joint->SetConnectedBody(nullptr);
    m_Joint->SetAnchor(Vector2(0.f, 0.f));
    m_Joint->SetConnectedAnchor(Vector2(pin.x, pin.y));
    m_Joint->SetAutoConfigureDistance(false);
    m_Joint->SetDistance(0.f);
    m_Joint->SetDampingRatio(kDampingRatio);
    m_Joint->SetFrequency(kFrequency);

    if (m_BladeRenderer) m_BladeRenderer->SetSharedMaterial(ObstacleMaterials::SpinningBlade());
    if (m_skinPinRenderer) m_skinPinRenderer->SetSharedMaterial(ObstacleMaterials::Pin());
}
