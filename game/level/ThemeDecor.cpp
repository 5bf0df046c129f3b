/*
 * Builds a decoration layer for a step and hangs pieces of three alternative shapes in it.
 * DressStep makes the layer, calls BuildPiece for each height and adds the cohort switch that can
 * hide the whole layer.
 */
#include "game/level/ThemeDecor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/config/Cohort.h"
#include "game/level/LevelStep.h"
#include "game/level/RandomRotation.h"
#include "game/level/RandomScale.h"
#include "game/level/ShowRandomObject.h"
#include "game/level/SwitchingObjectByCohort.h"

namespace {
GameObject* Variant(GameObject* piece, const char* name, Shape kind, const MaterialPtr& material, float corner) {
    GameObject* g = GameObject::Create(name, piece->transform());
    auto* shape = g->AddComponent<ShapeRenderer>(kind);
    shape->size = Vector2(1.f, 1.f);
    shape->cornerRadius = corner;
    shape->shaded = false;
    shape->castShadows = false;
    // The material is shared, so repainting decor1 or decor2 recolours the pieces together, and
    // ThemeManager::ApplyTheme can tell them by the material they hold.
    shape->SetSharedMaterial(material);
    g->AddComponent<RandomRotation>();
    g->SetActive(false);
    return g;
}
}  // namespace

GameObject* ThemeDecor::BuildPiece(Transform* parent, const Vector3& at, const MaterialPtr& decor1,
                                   const MaterialPtr& decor2) {
    GameObject* piece = GameObject::Create("DecorPiece", parent);
    piece->transform()->SetLocalPosition(at);
    auto* show = piece->AddComponent<ShowRandomObject>();
    show->m_RandomList = {Variant(piece, "Slab", Shape::Box, decor1, 0.2f),
                          Variant(piece, "Disc", Shape::Disc, decor2, 0.f),
                          Variant(piece, "Bar", Shape::Blade, decor1, 0.f)};
    piece->AddComponent<RandomScale>();
    return piece;
}

GameObject* ThemeDecor::DressStep(LevelStep& step, const MaterialPtr& decor1, const MaterialPtr& decor2) {
    GameObject* layer = GameObject::Create("Decor", step.transform());
    layer->transform()->SetLocalPosition(Vector3(0.f, 0.f, kLayerZ));
    layer->transform()->SetLocalScale(Vector3(1.f, 1.f, kLayerDepthScale));
    // Evenly down the step, below its cup and above the next one; the
    // pieces' own random moves spread them across the width.
    const float top = step.m_PosYMax, height = step.m_PosYMax - step.m_PosYMin;
    for (int i = 0; i < kPiecesPerStep; ++i) {
        // Five pieces sit at 20, 35, 50, 65 and 80% of the way down: a step from 10 to 0 puts them
        // at 8, 6.5, 5, 3.5 and 2. kPiecesPerStep must stay above 1, or this divides by zero.
        const float y = top - height * (0.2f + 0.6f * static_cast<float>(i) / static_cast<float>(kPiecesPerStep - 1));
        BuildPiece(layer->transform(), Vector3(0.f, y, 0.f), decor1, decor2);
    }
    // The zoning cohort's themes bring their own backdrop.
    auto* zoning = step.gameObject()->AddComponent<SwitchingObjectByCohort>();
    zoning->m_CohortName = Cohort::AB_ZoningTheme;
    // The switch sits on the step, not on the layer it turns off. With m_enableIf left empty, a
    // match shows nothing in the layer's place.
    zoning->m_disableIfNot = {layer};
    return layer;
}
