#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void Graphic::Awake() { rectTransform(); }

RectTransform* Graphic::rectTransform() {
    if (!m_Rect) {
        RectTransform* r = RectTransform::Of(gameObject());
        if (!r) r = gameObject()->AddComponent<RectTransform>();
        m_Rect = r;
    }
    return m_Rect.get();
}

Canvas* Graphic::canvas() const {
    RectTransform* r = RectTransform::Of(gameObject());
    return r ? r->canvas() : gameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * m_Tint.r, color.g * m_Tint.g, color.b * m_Tint.b, color.a * m_Tint.a * groupAlpha};
}

DrawCommand& Graphic::AddCommand(DrawList& list, DrawCommand::Kind kind, const GraphicPlacement& at) {
    DrawCommand& c = list.Add(kind);
    c.rect = {at.center.x - at.size.x * 0.5f, at.center.y - at.size.y * 0.5f, at.size.x, at.size.y};
    c.rotation = at.rotation;
    return c;
}
