// What a collision callback receives (Component::OnCollisionEnter2D and
// OnCollisionExit2D). Seen from the object the callback runs on: `collider`
// is the one it hit, `otherCollider` its own.
#pragma once
#include "engine/core/Math.h"

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;       // world position of the contact
    Vector2 normal;      // unit, pointing from the collider hit towards this object
    float separation = 0.f;  // negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;        // the collider that was hit
    Collider2D* otherCollider = nullptr;   // this object's collider
    Rigidbody2D* rigidbody = nullptr;      // body of the collider hit (null for a static collider)
    Rigidbody2D* otherRigidbody = nullptr; // this object's body
    GameObject* gameObject = nullptr;      // object of the collider hit
    Transform* transform = nullptr;
    // Velocity of the body hit minus this body's, when the contact began.
    Vector2 relativeVelocity;
    // Contact points when the contact began; none for an exit.
    int contactCount = 0;
    ContactPoint2D contacts[2];

    const ContactPoint2D& GetContact(int i) const { return contacts[i < 0 ? 0 : (i > 1 ? 1 : i)]; }
};
