// One collectible placed in a level: a picture for each look (only the
// event's look shows), a trigger that reports what touched it, and a burst
// played where it was caught. It registers itself, disabled, with the
// scene's CollectibleController when made.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/retention/CollectibleTypes.h"

class Collider2D;
class GameObject;
class ParticleSystem;
class Prefab;

class CollectibleView : public Component {
public:
    Ref<ParticleSystem> collectParticles;
    std::vector<std::pair<CollectibleTypes, Ref<GameObject>>> graphics;
    Event<CollectibleView*, Collider2D*> TriggerEnter;
    bool isEnabled = true;

    void SetEnabled(bool enabled);
    void SetGraphic(CollectibleTypes type);
    // Disabled, the burst moved to the parent (keeping its place) and played.
    void SetCollected();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // The collectible template ("PickupCollectible"): a trigger circle with
    // one picture per look and the burst, registered on first call.
    static const Prefab* Template();
};
