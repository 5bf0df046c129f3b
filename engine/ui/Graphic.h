// Base of everything a canvas draws (images, texts): a colour, whether the
// pointer's ray casts can hit it, and how it turns into draw commands.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"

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

    void Awake() override;
    RectTransform* rectTransform();
    Canvas* canvas() const;

    // The colour drawn: colour x the selectable's tint, alpha x `groupAlpha`.
    Color DrawColor(float groupAlpha) const;
    // A multiplier set by buttons and toggles for their pressed and disabled looks.
    void SetTint(Color tint) { m_Tint = tint; }
    Color tint() const { return m_Tint; }

    // Appends this graphic's commands; nothing when it would not show.
    virtual void Populate(DrawList& list, const GraphicPlacement& at) = 0;

protected:
    static DrawCommand& AddCommand(DrawList& list, DrawCommand::Kind kind, const GraphicPlacement& at);

private:
    Ref<RectTransform> m_Rect;
    Color m_Tint = Color::white();
};
