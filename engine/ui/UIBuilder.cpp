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

// ---------------------------------------------------------------- containers

void SetLayout(RectTransform* e, const LayoutDef& d) {
    e->SetSizeFlags(d.horizontal, d.vertical);
    e->SetStretchRatio(d.stretchRatio);
    e->SetCustomMinimumSize(d.minimumSize);
    e->SetIgnoreLayout(d.ignoreLayout);
}

namespace {
template <class C>
C* MakeContainer(Transform* parent, const std::string& name, SizeFlags h, SizeFlags v, float ratio, Vector2 min,
                 Vector2 size) {
    RectTransform* rt = Element(parent, name, size);
    if (size == Vector2::zero()) rt->Stretch();
    SetLayout(rt, {.horizontal = h, .vertical = v, .stretchRatio = ratio, .minimumSize = min});
    return rt->gameObject()->AddComponent<C>();
}

BoxContainer* Box(Transform* parent, const BoxDef& d, bool vertical) {
    auto* b = MakeContainer<BoxContainer>(parent, d.name, d.horizontal, d.vertical, d.stretchRatio, d.minimumSize, d.size);
    b->SetVertical(vertical);
    b->SetSeparation(d.separation);
    b->SetAlignment(d.alignment);
    return b;
}
}  // namespace

BoxContainer* VBox(Transform* parent, const BoxDef& d) { return Box(parent, d, true); }
BoxContainer* HBox(Transform* parent, const BoxDef& d) { return Box(parent, d, false); }

MarginContainer* Margin(Transform* parent, const MarginDef& d) {
    auto* m = MakeContainer<MarginContainer>(parent, d.name, d.horizontal, d.vertical, d.stretchRatio, d.minimumSize, d.size);
    m->SetMargins(d.margins);
    return m;
}

CenterContainer* Center(Transform* parent, const CenterDef& d) {
    return MakeContainer<CenterContainer>(parent, d.name, d.horizontal, d.vertical, d.stretchRatio, d.minimumSize, d.size);
}

GridContainer* Grid(Transform* parent, const GridDef& d) {
    auto* g = MakeContainer<GridContainer>(parent, d.name, d.horizontal, d.vertical, d.stretchRatio, d.minimumSize, d.size);
    g->SetColumns(d.columns);
    g->SetSeparation(d.hSeparation, d.vSeparation);
    return g;
}

SafeAreaPanel* SafeArea(Transform* parent, const SafeAreaDef& d) {
    auto* p = MakeContainer<SafeAreaPanel>(parent, d.name, d.horizontal, d.vertical, d.stretchRatio, d.minimumSize, d.size);
    p->SetMargins(d.margins);
    return p;
}

ScrollContainer* Scroll(Transform* parent, const ScrollDef& d) {
    auto* s = MakeContainer<ScrollContainer>(parent, d.name, d.horizontalFlags, d.verticalFlags, d.stretchRatio,
                                             d.minimumSize, d.size);
    auto* catcher = s->gameObject()->AddComponent<::Image>();  // clear, but it catches drags between entries
    catcher->color = Color::clear();
    s->SetScrollAxes(d.horizontal, d.vertical);
    return s;
}

RectTransform* Spacer(Transform* parent, float ratio) {
    RectTransform* rt = Element(parent, "Spacer", {0, 0});
    SetLayout(rt, {.horizontal = SizeFlags::Fill | SizeFlags::Expand, .vertical = SizeFlags::Fill | SizeFlags::Expand,
                   .stretchRatio = ratio});
    return rt;
}

}  // namespace UIBuilder
