// Base of everything a canvas draws (images, texts): a colour, whether the
// pointer's ray casts can hit it, and how it turns into draw commands.
//
// A graphic that names a theme type takes its look from the theme (see
// UiTheme): the fields the style covers are the theme's, rewritten whenever
// the type or the theme changes; a graphic without a type keeps what was set.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/Watched.h"

class Canvas;
class RectTransform;

// Where a graphic lands on screen this frame.
struct GraphicPlacement {
    Vector2 center;      // pixels
    Vector2 size;        // pixels
    float rotation = 0;  // degrees, counter-clockwise
    float pixelScale = 1;  // screen pixels per canvas unit (font sizes, outlines, corners)
    float alpha = 1;     // product of the canvas groups above
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The theme type this graphic takes its look from; "" = none (watched:
    // a new type is a UI change the style refresh notices).
    Watched<std::string> themeType;

    void Awake() override;
    void OnDestroy() override;
    RectTransform* rectTransform();
    Canvas* canvas() const;

    // The colour drawn: colour x the selectable's tint, alpha x `groupAlpha`.
    Color DrawColor(float groupAlpha) const;
    // A multiplier set by buttons and toggles for their pressed and disabled looks.
    void SetTint(Color tint) { m_Tint = tint; }
    Color tint() const { return m_Tint; }

    // Appends this graphic's commands; nothing when it would not show.
    virtual void Populate(DrawList& list, const GraphicPlacement& at) = 0;

    // Takes the style of `themeType` now when the type, the theme or the
    // graphic's parent changed since it was last styled; true when its look
    // changed. The UI does this for every graphic each frame before layout.
    bool RefreshStyle();
    // The style in force; null when the graphic names no type (or the
    // theme lacks it: one warning per missing type is logged).
    const UiStyle* style() const { return m_Styled ? &m_Style : nullptr; }
    // Restyles every graphic whose style is out of date (the UI's late update).
    static void RefreshAllStyles();

    // A field its measure depends on changed (a text, a sprite name, a font
    // setting; its width for a wrapped text): the container holding it looks
    // at it in the next layout pass.
    void NoteContentChanged();

protected:
    static DrawCommand& AddCommand(DrawList& list, DrawCommand::Kind kind, const GraphicPlacement& at);
    // Writes the style into the graphic's own fields.
    virtual void ApplyStyle(const UiStyle& /*style*/) {}
    // `c` times the selectable's tint, alpha times `groupAlpha` (borders, gradients).
    Color Tinted(const Color& c, float groupAlpha) const;

private:
    Ref<RectTransform> m_Rect;
    Color m_Tint = Color::white();
    // What the graphic was last styled from.
    bool m_Styled = false;
    UiStyle m_Style;
    std::string m_StyledType;
    uint64_t m_StyledEpoch = 0;
    const Transform* m_StyledParent = nullptr;
    // The change count and the theme epoch at the last look.
    uint64_t m_CheckedChange = 0;
    uint64_t m_CheckedEpoch = 0;
    size_t m_RegistryIndex = static_cast<size_t>(-1);
};
