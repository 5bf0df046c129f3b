// The hand that holds the player's cup, drawn from the worn hand skin's look:
// a palm gripping the cup's left wall from outside, the fingers curled over
// it towards the cup, a thumb above, and a cuff at the wrist. The skin's
// shape decides the parts (a bare hand or a glove: four fingers and a thumb;
// a mitten: one mitt and a thumb; a robot: square segments; a paw: a pad and
// four toe beans), its colours and pattern how they are painted.
//
//   HandLook::Build(handObject, item ? &item->Look : nullptr, 0.9f);
#pragma once

class GameObject;
struct SkinLook;

class HandLook {
public:
    // Makes the parts under `parent`, about `size` world units tall, centred
    // on it; a null look draws the default bare hand.
    static void Build(GameObject* parent, const SkinLook* look, float size);
};
