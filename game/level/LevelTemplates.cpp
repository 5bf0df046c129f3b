/*
 * Registers the builders of the level's templates and holds the two materials they share. Register
 * colours the materials, then stores one builder per name; wall and slide both go through BuildBar
 * and differ only in thickness. The visible shape sits on a child raised half a unit, so scaling
 * the root stretches the piece upward from its pivot.
 */
#include "game/level/LevelTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ShapeRenderer.h"
#include "game/level/LevelStep.h"

const MaterialPtr& LevelTemplates::WallMaterial() {
    // Created on the first call and kept, so a later colour change reaches every bar already
    // built.
    static MaterialPtr m = Material::Create("LevelWall");
    return m;
}

const MaterialPtr& LevelTemplates::FondMaterial() {
    static MaterialPtr m = Material::Create("LevelFond");
    return m;
}

namespace {
// A solid bar of `thickness` from the root's pivot one unit up its local y
// axis; the root's y scale stretches it to its length.
void BuildBar(GameObject* root, float thickness) {
    root->SetLayer(LayerMask::NameToLayer("Wall"));
    GameObject* body = GameObject::Create("Body", root->transform());
    // The collider is on the body, so the body needs the wall layer itself.
    body->SetLayer(root->layer());
    // A box one unit high centred at 0.5 spans 0 to 1; a root y scale of 6 makes that 0 to 6.
    body->transform()->SetLocalPosition(Vector3(0.f, 0.5f, 0.f));
    body->AddComponent<BoxCollider2D>(Vector2(thickness, 1.f));
    auto* shape = body->AddComponent<ShapeRenderer>(Shape::Box);
    shape->size = Vector2(thickness, 1.f);
    shape->cornerRadius = thickness * 0.5f;
    shape->SetSharedMaterial(LevelTemplates::WallMaterial());
}
}  // namespace

void LevelTemplates::Register(const LevelTemplateSizes& sizes) {
    WallMaterial()->SetColor(Color::Hex(sizes.WallColor));
    FondMaterial()->SetColor(Color::Hex(sizes.FondColor));

    Prefab::Register(LevelStepName, [](GameObject* root) { root->AddComponent<LevelStep>(); });
    // Copied into locals so that the stored builders hold values and not a reference to sizes,
    // which may be gone when they run.
    const float wall = sizes.WallThickness, slide = sizes.GlissiereThickness;
    Prefab::Register(WallName, [wall](GameObject* root) { BuildBar(root, wall); });
    Prefab::Register(GlisiereName, [slide](GameObject* root) { BuildBar(root, slide); });
    Prefab::Register(FondName, [](GameObject* root) {
        GameObject* panel = GameObject::Create("Panel", root->transform());
        panel->transform()->SetLocalPosition(Vector3(0.f, 0.5f, 0.f));
        auto* shape = panel->AddComponent<ShapeRenderer>(Shape::Box);
        shape->size = Vector2(1.f, 1.f);
        shape->cornerRadius = 0.f;
        shape->shaded = false;
        shape->castShadows = false;
        shape->SetSharedMaterial(LevelTemplates::FondMaterial());
    });
}
