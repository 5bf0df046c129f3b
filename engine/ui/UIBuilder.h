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

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
::Image* Image(Transform* parent, const std::string& name, Color color = Color::white(), Vector2 size = {100, 100},
               const std::string& sprite = "");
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

}  // namespace UIBuilder
