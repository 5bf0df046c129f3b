/*
 * Keeps a pickup's visibility under its own isEnabled flag as well as the engine's active state.
 * SetEnabled writes both together, OnEnable switches the object off again if the engine shows one
 * whose flag is clear, and OnTriggerEnter2D passes a contact on only while the flag is set.
 * Template builds the object tree the other methods work on, filling graphics and
 * collectParticles.
 */
#include "game/retention/CollectibleView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/retention/CollectibleController.h"
#include "game/retention/CollectibleLooks.h"

void CollectibleView::Awake() {
    if (CollectibleController* registry = CollectibleController::Instance()) registry->RegisterCollectible(this);
}

void CollectibleView::OnEnable() {
    // Enabled again by the engine (a parent shown again): keep its own flag.
    if (!isEnabled && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void CollectibleView::SetEnabled(bool enabled) {
    isEnabled = enabled;
    gameObject()->SetActive(enabled);
}

void CollectibleView::SetGraphic(CollectibleTypes type) {
    // A type with no entry in graphics leaves all the looks hidden.
    for (auto& [look, object] : graphics)
        if (object) object->SetActive(look == type);
}

void CollectibleView::SetCollected() {
    SetEnabled(false);
    // The burst is a child of the object just switched off and could not play there, so it moves
    // up to the parent. Its world position is read before the move and written back after it.
    if (ParticleSystem* burst = collectParticles) {
        Transform* t = burst->transform();
        const Vector3 at = t->position();
        t->SetParent(transform()->parent());
        t->SetPosition(at);
        burst->gameObject()->SetActive(true);
        burst->Play();
    }
}

void CollectibleView::OnTriggerEnter2D(Collider2D* other) {
    if (isEnabled) TriggerEnter.Invoke(this, other);
}

const Prefab* CollectibleView::Template() {
    static constexpr const char* kName = "PickupCollectible";
    if (const Prefab* known = Prefab::Get(kName)) return known;
    return Prefab::Register(kName, [](GameObject* root) {
        root->SetLayer(LayerMask::NameToLayer("Obstacle"));
        auto* trigger = root->AddComponent<CircleCollider2D>(0.9f);
        trigger->SetIsTrigger(true);
        auto* view = root->AddComponent<CollectibleView>();
        // The cast needs the enum values to run without gaps from 0 to kCollectibleTypeCount - 1.
        // Each look stays hidden until SetGraphic picks one.
        for (int i = 0; i < kCollectibleTypeCount; ++i) {
            const auto type = static_cast<CollectibleTypes>(i);
            GameObject* look = GameObject::Create(CollectibleTypeName(type));
            look->transform()->SetParent(root->transform(), false);
            auto* sprite = look->AddComponent<SpriteRenderer>(CollectibleLooks::SpriteFor(type));
            sprite->size = {2.f, 2.f};
            look->SetActive(false);
            view->graphics.emplace_back(type, look);
        }
        GameObject* burst = GameObject::Create("Burst");
        burst->transform()->SetParent(root->transform(), false);
        auto* fx = burst->AddComponent<ParticleSystem>();
        // SetCollected starts the burst itself, once it has been moved.
        fx->playOnAwake = false;
        fx->startColor = Color::Hex(0xFFE066);
        fx->emission.bursts = {{0.f, 24}};
        view->collectParticles = fx;
    });
}
