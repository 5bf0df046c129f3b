/*
 * Builds UI objects from code: each function creates a game object with a RectTransform, adds its
 * component, fills it in and returns it for further changes. The short forms with plain arguments
 * pack them into a definition struct and call the definition forms, while the containers share
 * MakeContainer. Elements start in Element, which takes the layer from the parent. Several
 * functions bear the name of the component they create, so the types are written with a leading ::
 * here.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTheme.h"

namespace UIBuilder {

namespace {
GameObject* NewChild(Transform* parent, const std::string& name) {
    GameObject* g = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    // A child takes its parent's layer, so a whole tree follows the layer given to its canvas;
    // without a parent the layer is left alone.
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
    // Run at once, so the root's geometry is up to date before the caller builds children under
    // it.
    c->UpdateRootGeometry();
    return c;
}

::Canvas* WorldCanvas(const std::string& name, Transform* parent, Vector2 size, float worldUnitsPerUnit) {
    GameObject* g = NewChild(parent, name);
    auto* rt = g->AddComponent<RectTransform>();
    auto* c = g->AddComponent<::Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    // A world canvas starts out ignoring the pointer; a caller that wants presses on it has to
    // switch this on.
    c->receivesRaycasts = false;
    c->UpdateRootGeometry();  // it woke as a screen canvas: back to its place under the parent
    // Size and position come after the geometry update, so the caller's values are the last ones
    // written.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    // The rectangle stays in canvas units and the scale converts it: 200 units at 0.01 are 2 world
    // units wide under an unscaled parent.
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
    // The group gives the panel one interactable switch that the selectable controls below it
    // obey.
    return rt->gameObject()->AddComponent<CanvasGroup>();
}

::Image* NamedImage(Transform* parent, const std::string& name, Color color, Vector2 size, const std::string& sprite) {
    return Image(parent, ImageDef{.name = name, .sprite = sprite, .size = size, .color = color});
}

::Text* Text(Transform* parent, const std::string& name, const std::string& text, float fontSize, Vector2 size) {
    return Text(parent, TextDef{.name = name, .text = text, .size = size, .fontSize = fontSize});
}

::Button* Button(Transform* parent, const std::string& name, const std::string& label, Vector2 size, Color color) {
    // This short form turns label auto-sizing off, so a long label keeps its font size instead of
    // shrinking to fit.
    return Button(parent, ButtonDef{.name = name, .label = label, .size = size, .color = color, .autoSizeLabel = false});
}

::Toggle* Toggle(Transform* parent, const std::string& name, Vector2 size, bool isOn) {
    ::Image* bg = Image(parent, name, Color::white(), size);
    auto* toggle = bg->gameObject()->AddComponent<::Toggle>();
    toggle->targetGraphic = bg;
    ::Image* check = Image(bg->transform(), "Checkmark", Color::Hex(0x2ECC71), size * 0.7f);
    // The mark lies over the background, which carries the Toggle; as a raycast target it would
    // catch the presses itself.
    check->raycastTarget = false;
    toggle->graphic = check;
    // Needs `graphic` assigned first, since this call shows or hides the mark. A toggle starts as
    // on, so one built as off depends on it.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

SnapScrollView* ScrollView(Transform* parent, const std::string& name, Vector2 size, SnapScrollView::Axis axis) {
    ::Image* viewport = Image(parent, name, Color::clear(), size);  // clear, but it catches drags between entries
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Entries belong under this child, not under the viewport. The list stays still until the
    // caller runs StartArranging().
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
// Common start of the containers. A zero size means "fill the parent"; any other size is kept as
// given. The layout settings are written to the rect transform before the container component is
// added.
template <class C>
C* MakeContainer(Transform* parent, const std::string& name, SizeFlags h, SizeFlags v, float ratio, Vector2 min,
                 Vector2 size) {
    RectTransform* rt = Element(parent, name, size);
    if (size == Vector2::zero()) rt->Stretch();
    SetLayout(rt, {.horizontal = h, .vertical = v, .stretchRatio = ratio, .minimumSize = min});
    return rt->gameObject()->AddComponent<C>();
}

// VBox and HBox differ only in the direction passed here.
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
    // In this definition `horizontal` and `vertical` are the scroll axes, unlike in the other
    // containers' definitions, where they are the size flags; those are horizontalFlags and
    // verticalFlags here.
    auto* s = MakeContainer<ScrollContainer>(parent, d.name, d.horizontalFlags, d.verticalFlags, d.stretchRatio,
                                             d.minimumSize, d.size);
    auto* catcher = s->gameObject()->AddComponent<::Image>();  // clear, but it catches drags between entries
    catcher->color = Color::clear();
    s->SetScrollAxes(d.horizontal, d.vertical);
    return s;
}

RectTransform* Spacer(Transform* parent, float ratio) {
    RectTransform* rt = Element(parent, "Spacer", {0, 0});
    // Expands along both axes, so the same spacer works in a row and in a column. It shares spare
    // room by ratio: spacers of 1 and 3 split 400 units into 100 and 300.
    SetLayout(rt, {.horizontal = SizeFlags::Fill | SizeFlags::Expand, .vertical = SizeFlags::Fill | SizeFlags::Expand,
                   .stretchRatio = ratio});
    return rt;
}

// ---------------------------------------------------------------- texts, images, buttons by definition

namespace {
// Lets the definition forms take a null parent, which makes the element a root object.
Transform* TransformOf(Component* c) { return c ? c->transform() : nullptr; }

void PlaceAs(RectTransform* rt, bool stretch, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    // Stretching wins: anchor, position, size and pivot from the definition are then ignored.
    if (stretch) rt->Stretch();
    else rt->Place(anchor, position, size, pivot);
}

// The style a new element will have, to size what the style does not draw
// itself (a button label's inset); null when the element names none.
bool StyleOf(Transform* parent, const std::string& type, UiStyle& out) {
    // The element does not exist yet, so the theme is looked up from its future parent. `out` is
    // to be used only when this returns true.
    return !type.empty() && UiTheme::For(parent ? parent->gameObject() : nullptr).Resolve(type, out);
}
}  // namespace

::Text* Text(Component* parent, const TextDef& def, const std::string& name) {
    // A name passed as an argument goes before the one in the definition.
    RectTransform* rt = Element(TransformOf(parent), name.empty() ? def.name : name, def.size);
    PlaceAs(rt, def.stretch, def.anchor, def.position, def.size, def.pivot);
    auto* t = rt->gameObject()->AddComponent<::Text>();
    t->text = def.text;
    t->fontSize = def.fontSize;
    t->color = def.color;
    t->bold = def.bold;
    t->alignment = def.alignment;
    t->autoSize = def.autoSize;
    t->minFontSize = def.minFontSize;
    t->wordWrap = def.wordWrap;
    t->richText = def.richText;
    t->raycastTarget = def.raycastTarget;
    t->themeType = def.style;
    // Comes after the fields above on purpose: a resolved style overwrites the colour, font size
    // and weight just set, while alignment, wrapping and auto-sizing stay as defined.
    t->RefreshStyle();
    return t;
}

::Image* Image(Component* parent, const ImageDef& def, const std::string& name) {
    RectTransform* rt = Element(TransformOf(parent), name.empty() ? def.name : name, def.size);
    PlaceAs(rt, def.stretch, def.anchor, def.position, def.size, def.pivot);
    auto* img = rt->gameObject()->AddComponent<::Image>();
    img->sprite = def.sprite;
    img->color = def.color;
    img->cornerRadius = def.cornerRadius;
    img->borderColor = def.borderColor;
    img->borderWidth = def.borderWidth;
    img->gradient = def.gradient;
    img->gradientTop = def.gradientTop;
    img->gradientBottom = def.gradientBottom;
    img->iconTint = def.iconTint;
    img->fillMethod = def.fillMethod;
    img->fillAmount = def.fillAmount;
    img->fillOrigin = def.fillOrigin;
    img->raycastTarget = def.raycastTarget;
    img->themeType = def.style;
    // As with texts, the style is applied last, over the values from the definition.
    img->RefreshStyle();
    return img;
}

::Button* Button(Component* parent, const ButtonDef& def, const std::string& name) {
    Transform* at = TransformOf(parent);
    ::Image* bg = Image(at, ImageDef{.name = name.empty() ? def.name : name, .style = def.style, .size = def.size, .color = def.color,
                                     .cornerRadius = def.cornerRadius, .anchor = def.anchor, .position = def.position,
                                     .pivot = def.pivot, .stretch = def.stretch});
    auto* b = bg->gameObject()->AddComponent<::Button>();
    b->targetGraphic = bg;
    b->interactable = def.interactable;
    UiStyle style;
    // The style's padding insets the label on all sides and the icon from the left; without a
    // resolved style there is none.
    const float inset = StyleOf(at, def.style, style) ? style.padding : 0.f;
    const float h = def.size.y;
    // Sizes left at zero follow the button's height: 0.6 of it for the icon, 0.45 for the label's
    // font.
    const float iconSize = def.iconSize > 0.f ? def.iconSize : h * 0.6f;
    if (!def.icon.empty()) {
        const bool beside = !def.label.empty();
        // Beside a label the icon sits at the left, inside the padding.
        const Vector2 pos = beside ? Vector2(inset + iconSize * 0.5f + h * 0.15f, 0.f) : Vector2(0.f, 0.f);
        Image(bg, ImageDef{.name = "Icon", .sprite = def.icon, .style = def.style, .size = {iconSize, iconSize}, .color = def.labelColor,
                           .iconTint = true, .raycastTarget = false, .anchor = {beside ? 0.f : 0.5f, 0.5f}, .position = pos});
    }
    // A button with neither icon nor label still gets an empty Label child, so its text can be
    // filled in later; an icon alone gets none.
    if (!def.label.empty() || def.icon.empty()) {
        ::Text* t = Text(bg, TextDef{.name = "Label", .text = def.label, .style = def.style, .size = def.size,
                                     .fontSize = def.fontSize > 0.f ? def.fontSize : h * 0.45f, .color = def.labelColor,
                                     .autoSize = def.autoSizeLabel, .stretch = true});
        // Height 100 and padding 10 give an icon of 60 at x = 10 + 30 + 15 = 55 and a label
        // starting at 10 + 60 + 15 = 85, the right edge of an icon with a centred pivot.
        const float left = inset + (def.icon.empty() ? 0.f : iconSize + h * 0.15f);
        t->rectTransform()->SetOffsetMin({left, inset});
        // The label is stretched, so its offsets count from the button's edges; negative values
        // pull the right and top edges inwards.
        t->rectTransform()->SetOffsetMax({-inset, -inset});
    }
    return b;
}

// Restyles an element already built, and does nothing for null. Only looks change: the insets
// Button worked out from the old style's padding stay.
void SetStyle(Component* element, const std::string& type) {
    if (!element) return;
    auto style = [&](GameObject* go) {
        for (Graphic* g : go->GetComponents<Graphic>()) {
            g->themeType = type;
            g->RefreshStyle();
        }
    };
    style(element->gameObject());
    // Finds the parts by the names Button gives them, among direct children only. Renaming them
    // there or here breaks the link, and children with other names keep their own style.
    for (Transform* ch : element->transform()->children())
        if (ch->gameObject()->name() == "Label" || ch->gameObject()->name() == "Icon") style(ch->gameObject());
}

}  // namespace UIBuilder
