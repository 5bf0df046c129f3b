// Shows one set of objects or another by the player's cohort, and gives the
// shown ones the theme's material. On its first frame every m_disableIfNot
// object is active exactly when the cohort does not match m_CohortName, and
// every m_enableIf object exactly when it does. The default empty name
// matches the default (empty) cohort.
//
//   auto* sw = bucket->AddComponent<SwitchingObjectByCohort>();
//   sw->m_enableIf = {themedBody};      // shown, and painted, on a match
//   sw->m_disableIfNot = {plainBody};   // shown otherwise
//   sw->ApplyMaterial(theme->WallMaterial);
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class GameObject;

class SwitchingObjectByCohort : public Component {
public:
    std::string m_CohortName;
    std::vector<GameObject*> m_disableIfNot;
    std::vector<GameObject*> m_enableIf;

    // Whether the player's cohort matches, asked afresh each time.
    virtual bool Matches() const;
    // On a match, `_material` becomes the material of the renderer of every
    // m_enableIf object; otherwise nothing changes.
    virtual void ApplyMaterial(const MaterialPtr& _material);

    void Start() override;
};
