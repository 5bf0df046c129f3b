#include "engine/ui/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"

namespace UIBuilder {

namespace {
GameObject* NewChild(Transform* parent, const std::string& name) {
    GameObject* g = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    if (parent) g->SetLayer(parent->gameObject()->layer());
    return g;
}
}  // namespace

::Canvas* Canvas(const std::string& name, int sortingOrder) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(kUILayer);
    g->AddComponent<RectTransform>();
    auto* c = g->AddComponent<::Canvas>();
    c->sortingOrder = sortingOrder;
    c->UpdateRootGeometry();
    return c;
}

::Canvas* WorldCanvas(const std::string& name, Transform* parent, Vector2 size, float worldUnitsPerUnit) {
    GameObject* g = NewChild(parent, name);
    auto* rt = g->AddComponent<RectTransform>();
    auto* c = g->AddComponent<::Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    c->receivesRaycasts = false;
    c->UpdateRootGeometry();  // it woke as a screen canvas: back to its place under the parent
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    g->transform()->SetLocalScale({worldUnitsPerUnit, worldUnitsPerUnit, worldUnitsPerUnit});
    return c;
}

RectTransform* Element(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* g = NewChild(parent, name);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

CanvasGroup* Panel(Transform* parent, const std::string& name) {
    RectTransform* rt = Element(parent, name);
    rt->Stretch();
    return rt->gameObject()->AddComponent<CanvasGroup>();
}

::Image* Image(Transform* parent, const std::string& name, Color color, Vector2 size, const std::string& sprite) {
    RectTransform* rt = Element(parent, name, size);
    auto* img = rt->gameObject()->AddComponent<::Image>();
    img->color = color;
    img->sprite = sprite;
    return img;
}

::Text* Text(Transform* parent, const std::string& name, const std::string& text, float fontSize, Vector2 size) {
    RectTransform* rt = Element(parent, name, size);
    auto* t = rt->gameObject()->AddComponent<::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->raycastTarget = false;
    return t;
}

::Button* Button(Transform* parent, const std::string& name, const std::string& label, Vector2 size, Color color) {
    ::Image* bg = Image(parent, name, color, size);
    bg->cornerRadius = 24.f;
    auto* b = bg->gameObject()->AddComponent<::Button>();
    b->targetGraphic = bg;
    ::Text* t = Text(bg->transform(), "Label", label, size.y * 0.45f, size);
    t->rectTransform()->Stretch();
    t->color = Color::black();
    return b;
}

::Toggle* Toggle(Transform* parent, const std::string& name, Vector2 size, bool isOn) {
    ::Image* bg = Image(parent, name, Color::white(), size);
    auto* toggle = bg->gameObject()->AddComponent<::Toggle>();
    toggle->targetGraphic = bg;
    ::Image* check = Image(bg->transform(), "Checkmark", Color::Hex(0x2ECC71), size * 0.7f);
    check->raycastTarget = false;
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

SnapScrollView* ScrollView(Transform* parent, const std::string& name, Vector2 size, SnapScrollView::Axis axis) {
    ::Image* viewport = Image(parent, name, Color::clear(), size);  // clear, but it catches drags between entries
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Element(viewport->transform(), "Content", size);
    auto* list = viewport->gameObject()->AddComponent<SnapScrollView>();
    list->axis = axis;
    list->content = content;
    return list;
}

}  // namespace UIBuilder
