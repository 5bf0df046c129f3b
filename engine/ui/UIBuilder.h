// Short-hands for building UI trees in code (scene builders, templates,
// tests). Every element gets a RectTransform and the layer of its parent; a
// screen canvas starts on the "UI" layer, so its whole tree is on it (which is
// how the game asks "is the pointer over a screen").
//
//   Canvas* hud = UIBuilder::Canvas("HUD", 10);
//   Text* score = UIBuilder::Text(hud->transform(), "Score", "0", 80);
//   score->rectTransform()->Place({0.5f, 1.f}, {0, -120}, {600, 120});
//   Button* play = UIBuilder::Button(hud->transform(), "Play", "PLAY", {500, 180});
#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Image.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/SnapScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class Transform;

namespace UIBuilder {

// The built-in "UI" layer (LayerMask names it; the number is fixed).
inline constexpr int kUILayer = 5;

// A screen canvas on a new root object, on the "UI" layer.
::Canvas* Canvas(const std::string& name, int sortingOrder = 0);
// A world canvas under `parent` (a gate, a cup): `size` canvas units, each
// `worldUnitsPerUnit` world units, centred on the parent. It takes no ray casts.
::Canvas* WorldCanvas(const std::string& name, Transform* parent, Vector2 size, float worldUnitsPerUnit = 0.01f);
// An empty element, centred in its parent, `size` canvas units.
RectTransform* Element(Transform* parent, const std::string& name, Vector2 size = {100, 100});
// An element filling its parent, with a canvas group (screens, popups).
CanvasGroup* Panel(Transform* parent, const std::string& name);
::Image* NamedImage(Transform* parent, const std::string& name, Color color, Vector2 size, const std::string& sprite);
// The name is a template parameter so that a braced definition
// (`Image(t, {.name = "Slot", ...})`, the ImageDef form below) is never
// tried as a name: some compilers fail hard on that try instead of passing over it.
template <class Name, std::enable_if_t<std::is_convertible_v<const Name&, std::string>, int> = 0>
::Image* Image(Transform* parent, const Name& name, Color color = Color::white(), Vector2 size = {100, 100},
               const std::string& sprite = "") {
    return NamedImage(parent, name, color, size, sprite);
}
// A text filling an element of `size`; texts take no ray casts unless asked.
::Text* Text(Transform* parent, const std::string& name, const std::string& text, float fontSize = 36.f,
             Vector2 size = {400, 100});
// An image with a button and a child text "Label".
::Button* Button(Transform* parent, const std::string& name, const std::string& label, Vector2 size = {400, 140},
                 Color color = Color::white());
// A toggle: a background image with a child "Checkmark" image shown while on.
::Toggle* Toggle(Transform* parent, const std::string& name, Vector2 size = {120, 120}, bool isOn = true);
// A snapping scroll list: a clear, clipping viewport with a child "Content".
SnapScrollView* ScrollView(Transform* parent, const std::string& name, Vector2 size,
                           SnapScrollView::Axis axis = SnapScrollView::Axis::Horizontal);

// ---------------------------------------------------------------- containers
// Definitions for layout containers, used with designated initialisers:
//
//   BoxContainer* column = UIBuilder::VBox(panel, {.name = "Column", .separation = 24});
//   BoxContainer* stars = UIBuilder::HBox(column->transform(), {.name = "Stars", .separation = 30,
//                                         .horizontal = SizeFlags::ShrinkCenter});
//   UIBuilder::SetLayout(title->rectTransform(), {.minimumSize = {0, 160}});
//
// Every definition has the fields of how the element sits in its parent:
//   horizontal, vertical  size flags inside a parent container (Fill)
//   stretchRatio          share of the spare room when expanding (1)
//   minimumSize           the custom minimum size, canvas units (0, 0)
//   size                  outside a container: (0, 0) fills the parent
//                         (anchors stretched), else that size, centred

// How an element sits in a parent container; see SizeFlags.h.
struct LayoutDef {
    SizeFlags horizontal = SizeFlags::Fill;
    SizeFlags vertical = SizeFlags::Fill;
    float stretchRatio = 1.f;
    Vector2 minimumSize{};
    bool ignoreLayout = false;  // a container leaves it where it is
};
void SetLayout(RectTransform* element, const LayoutDef& def);

struct BoxDef {
    std::string name = "Box";
    float separation = 0.f;                         // canvas units between children
    BoxAlignment alignment = BoxAlignment::Begin;   // the run's place when no child expands
    SizeFlags horizontal = SizeFlags::Fill;
    SizeFlags vertical = SizeFlags::Fill;
    float stretchRatio = 1.f;
    Vector2 minimumSize{};
    Vector2 size{};
};
// A column (children top to bottom) and a row (left to right).
BoxContainer* VBox(Transform* parent, const BoxDef& def = {});
BoxContainer* HBox(Transform* parent, const BoxDef& def = {});

struct MarginDef {
    std::string name = "Margin";
    Margins margins;  // canvas units inside each edge (0)
    SizeFlags horizontal = SizeFlags::Fill;
    SizeFlags vertical = SizeFlags::Fill;
    float stretchRatio = 1.f;
    Vector2 minimumSize{};
    Vector2 size{};
};
MarginContainer* Margin(Transform* parent, const MarginDef& def = {});

struct CenterDef {
    std::string name = "Center";
    SizeFlags horizontal = SizeFlags::Fill;
    SizeFlags vertical = SizeFlags::Fill;
    float stretchRatio = 1.f;
    Vector2 minimumSize{};
    Vector2 size{};
};
CenterContainer* Center(Transform* parent, const CenterDef& def = {});

struct GridDef {
    std::string name = "Grid";
    int columns = 2;          // cells per row (at least 1)
    float hSeparation = 0.f;  // canvas units between columns
    float vSeparation = 0.f;  // canvas units between rows
    SizeFlags horizontal = SizeFlags::Fill;
    SizeFlags vertical = SizeFlags::Fill;
    float stretchRatio = 1.f;
    Vector2 minimumSize{};
    Vector2 size{};
};
GridContainer* Grid(Transform* parent, const GridDef& def = {});

struct SafeAreaDef {
    std::string name = "SafeArea";
    Margins margins;  // canvas units inside the safe area's edges (0)
    SizeFlags horizontal = SizeFlags::Fill;
    SizeFlags vertical = SizeFlags::Fill;
    float stretchRatio = 1.f;
    Vector2 minimumSize{};
    Vector2 size{};
};
SafeAreaPanel* SafeArea(Transform* parent, const SafeAreaDef& def = {});

struct ScrollDef {
    std::string name = "Scroll";
    bool horizontal = false;  // scrolls along x
    bool vertical = true;     // scrolls along y
    SizeFlags horizontalFlags = SizeFlags::Fill;
    SizeFlags verticalFlags = SizeFlags::Fill | SizeFlags::Expand;  // a list takes the room left in a column
    float stretchRatio = 1.f;
    Vector2 minimumSize{};
    Vector2 size{};
};
// A clipping viewport (with a clear image that catches drags between
// entries); put the content, a VBox for a list, under it.
ScrollContainer* Scroll(Transform* parent, const ScrollDef& def = {});
// An empty element that takes spare room in a box (Fill | Expand both ways).
RectTransform* Spacer(Transform* parent, float stretchRatio = 1.f);

// ---------------------------------------------------------------- texts, images, buttons by definition
//
// One definition per element kind; every field has the default written next
// to it, so a call names only what differs, with designated initialisers in
// the order the fields are declared:
//
//   UIBuilder::Text(panel, {.name = "Title", .style = "TitleWin", .autoSize = true});
//   const ImageDef star{.sprite = "star", .style = "StarOff", .size = {170, 170}};
//   for (int i = 0; i < 3; ++i) UIBuilder::Image(row, star, "Star" + std::to_string(i + 1));
//   UIBuilder::Button(panel, {.name = "Continue", .label = "CONTINUE", .style = "ButtonPrimary", .size = {600, 170}});
//
// `style` names a theme type: it then gives the look (colours, font size,
// weight, outline, corners, border, tints) and the look fields of the
// definition are not used. `parent` may be any component of the parent
// element (its transform, a canvas, a canvas group); the third argument, when
// given, names the new element instead of `name` (one definition, many
// elements). Every element is placed at `position` from `anchor` of its
// parent with its `pivot` and `size`, or fills its parent with `stretch`.

}  // namespace UIBuilder

struct TextDef {
    std::string name = "Text";
    std::string text = "";                       // may hold rich-text tags
    std::string style = "";                      // theme type; "" = the look fields below
    Vector2 size = {400, 100};                   // canvas units
    float fontSize = 36.f;                       // look: canvas units
    Color color = Color::white();                // look
    bool bold = false;                           // look
    TextAlign alignment = TextAlign::MiddleCenter;
    bool autoSize = false;                       // shrink the font until the text fits
    float minFontSize = 10.f;                    // auto-size floor
    bool wordWrap = false;
    bool richText = true;
    bool raycastTarget = false;                  // texts let taps through unless asked
    Vector2 anchor = {0.5f, 0.5f};
    Vector2 position = {0, 0};
    Vector2 pivot = {0.5f, 0.5f};
    bool stretch = false;                        // fill the parent (size and position unused)
};

struct ImageDef {
    std::string name = "Image";
    std::string sprite = "";                     // "" = a plain shape
    std::string style = "";                      // theme type; "" = the look fields below
    Vector2 size = {100, 100};                   // canvas units
    Color color = Color::white();                // look: fill, or the sprite's tint
    float cornerRadius = 0.f;                    // look: canvas units, never stretched
    Color borderColor = Color::clear();          // look
    float borderWidth = 0.f;                     // look: canvas units, inside the edge
    bool gradient = false;                       // look: vertical gradient instead of the flat fill
    Color gradientTop = Color::white();          // look
    Color gradientBottom = Color::white();       // look
    bool iconTint = false;                       // styled as an icon: the type's text colour only
    FillMethod fillMethod = FillMethod::None;    // gauges
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool raycastTarget = true;
    Vector2 anchor = {0.5f, 0.5f};
    Vector2 position = {0, 0};
    Vector2 pivot = {0.5f, 0.5f};
    bool stretch = false;
};

struct ButtonDef {
    std::string name = "Button";
    std::string label = "";                      // child text "Label"; "" = none
    std::string style = "";                      // theme type of the button and its label and icon
    Vector2 size = {400, 140};                   // canvas units
    std::string icon = "";                       // sprite of a child image "Icon" (left of a label, else centred)
    float iconSize = 0.f;                        // canvas units; 0 = 60% of the button's height
    Color color = Color::white();                // look: the button's fill
    Color labelColor = Color::black();           // look
    float fontSize = 0.f;                        // look: 0 = 45% of the button's height
    float cornerRadius = 24.f;                   // look
    bool autoSizeLabel = true;                   // the label shrinks to fit
    bool interactable = true;
    Vector2 anchor = {0.5f, 0.5f};
    Vector2 position = {0, 0};
    Vector2 pivot = {0.5f, 0.5f};
    bool stretch = false;
};

namespace UIBuilder {

// Also reachable as UIBuilder::TextDef and so on, like the container definitions.
using ::ButtonDef;
using ::ImageDef;
using ::TextDef;

::Text* Text(Component* parent, const TextDef& def, const std::string& name = "");
::Image* Image(Component* parent, const ImageDef& def, const std::string& name = "");
::Button* Button(Component* parent, const ButtonDef& def, const std::string& name = "");

// Names the theme type of an element's graphics and of its "Label" and
// "Icon" children (a button made by hand, a restyled control).
void SetStyle(Component* element, const std::string& type);

}  // namespace UIBuilder
