#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform_internal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

bool CanvasGroupsAllowInteraction(const GameObject* go) {
    std::vector<CanvasGroup*> plain;
    // An element's cache names its parent's rect transform, so the climb
    // looks components up only on plain objects.
    const RectTransform* rt = RectTransform::Of(go);
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        bool stop = false;
        // The groups an element keeps in its cache; a plain object's looked up.
        if (t != go->transform()) rt = rt ? RectTransformInternal::lookups(*rt).parentRect : RectTransform::Of(t->gameObject());
        if (!rt) plain = t->gameObject()->GetComponents<CanvasGroup>();
        for (CanvasGroup* g : rt ? RectTransformInternal::lookups(*rt).groups : plain) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

RectTransform* Selectable::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroupsAllowInteraction(gameObject()); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // A styled control takes its pressed and disabled looks from its type.
    g->RefreshStyle();
    const UiStyle* s = g->style();
    const Color pressed = s ? s->pressedTint : pressedColor;
    const Color disabled = s ? s->disabledTint : disabledColor;
    g->SetTint(!IsInteractable() ? disabled : m_Pressed ? pressed : normalColor);
}

void Selectable::OnDisable() {
    m_Pressed = false;
    if (Graphic* g = targetGraphic.get()) g->SetTint(normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) m_Pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { m_Pressed = false; }
