/*
 * Draws a hand from flat shapes parented to a given object, dressed by a skin's shape, pattern and
 * two colours. HandLook::Build settles the colours first, then lays the parts from the wrist
 * outward through one Painter, which scales them and stacks each over the one before. The order of
 * the calls is therefore the drawing order. Build only adds children, so a second call on the same
 * parent lays another hand over the first.
 */
#include "game/gameplay/HandLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/shop/SkinLook.h"

namespace {
struct Painter {
    GameObject* parent;
    float unit;  // world units of one hand unit
    // Runs on through the whole hand: a plain one gets 10 for the wrist, 11 for the palm, 12 to 15
    // for the fingers and 16 for the thumb.
    int order = 0;

    // Takes place, size and corner in hand units and multiplies them by unit, so the proportions
    // hold at any size; the angle is in degrees and stays unscaled.
    ShapeRenderer* Part(const char* name, Shape shape, Vector2 at, Vector2 size, Color color, float angle = 0.f,
                        float corner = 0.1f) {
        GameObject* g = GameObject::Create(name, parent->transform());
        g->SetLayer(parent->layer());
        g->transform()->SetLocalPosition(Vector3(at.x * unit, at.y * unit, 0.f));
        if (angle != 0.f) g->transform()->SetLocalEulerAngles(Vector3(0.f, 0.f, angle));
        auto* r = g->AddComponent<ShapeRenderer>(shape);
        r->size = size * unit;
        r->cornerRadius = corner * unit;
        r->color = color;
        r->castShadows = false;
        // Later parts lie over earlier ones: the fingers over the palm.
        r->sortingOrder = 10 + order++;
        return r;
    }
};

Color Darker(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }
}  // namespace

void HandLook::Build(GameObject* parent, const SkinLook* look, float size) {
    if (!parent) return;
    // Without a look the hand is a plain one in the two fallback colours.
    const SkinShape shape = look ? look->Shape : SkinShape::Hand;
    const SkinPattern pattern = look ? look->Pattern : SkinPattern::Solid;
    const Color skin = look ? look->Primary : Color::Hex(0xF1C27D);
    const Color second = look ? look->Secondary : Color::Hex(0xC68642);
    // Hand units: the palm is about one unit tall.
    Painter p{parent, size};
    const bool robot = shape == SkinShape::Robot;
    const float round = robot ? 0.03f : 0.16f;
    // A split skin colours the fingers, mitt and thumb differently from the palm; a paw's toes
    // keep the main colour.
    const Color fingerColor = pattern == SkinPattern::Split ? second : skin;

    // The wrist, and its cuff or sleeve, leaving to the left.
    const bool cuffed = shape == SkinShape::Glove || shape == SkinShape::Mitten || robot;
    p.Part("Wrist", Shape::Box, {-0.62f, -0.08f}, {0.55f, 0.58f}, cuffed ? second : Darker(skin, 0.9f), 0.f, round);
    if (pattern == SkinPattern::Stripes)
        for (int i = 0; i < 2; ++i)
            p.Part("Stripe", Shape::Box, {-0.72f + 0.22f * static_cast<float>(i), -0.08f}, {0.09f, 0.6f}, skin, 0.f, 0.02f);

    // The palm, against the cup's wall.
    if (shape == SkinShape::Paw) {
        p.Part("Palm", Shape::Disc, {-0.05f, 0.f}, {0.9f, 0.9f}, skin);
        p.Part("Pad", Shape::Disc, {-0.1f, -0.05f}, {0.42f, 0.42f}, second);
    } else {
        p.Part("Palm", Shape::Box, {-0.08f, 0.f}, {0.7f, 0.82f}, skin, 0.f, round * 1.6f);
    }
    // Reaches from -0.41, the box palm's lower edge, up to -0.03; drawn before the fingers, so
    // they cover it.
    if (pattern == SkinPattern::Gradient) p.Part("Shade", Shape::Box, {-0.08f, -0.22f}, {0.7f, 0.38f}, second.WithAlpha(0.55f), 0.f, round);

    // The fingers, curled over the wall into the cup.
    if (shape == SkinShape::Mitten) {
        p.Part("Mitt", Shape::Blade, {0.36f, -0.04f}, {0.62f, 0.66f}, fingerColor);
    } else if (shape == SkinShape::Paw) {
        for (int i = 0; i < 4; ++i) {
            const float y = 0.3f - 0.2f * static_cast<float>(i);
            p.Part("Toe", Shape::Disc, {0.42f, y}, {0.24f, 0.24f}, skin);
            p.Part("Bean", Shape::Disc, {0.44f, y}, {0.13f, 0.13f}, second);
        }
    } else {
        const float lengths[4] = {0.5f, 0.56f, 0.54f, 0.46f};
        for (int i = 0; i < 4; ++i) {
            const float y = 0.29f - 0.195f * static_cast<float>(i);
            const float len = lengths[i];
            // Centring at 0.22 plus half the length starts every finger at x = 0.22, just inside
            // the box palm's edge at 0.27: the 0.56 finger spans 0.22 to 0.78.
            ShapeRenderer* f = p.Part("Finger", robot ? Shape::Box : Shape::Blade, {0.22f + 0.5f * len, y},
                                      {len, 0.18f}, fingerColor, 0.f, round);
            (void)f;
            // A knuckle line, so the fingers read apart at a small size.
            if (robot || pattern == SkinPattern::Dots)
                p.Part("Joint", Shape::Disc, {0.26f + 0.5f * len, y}, {0.07f, 0.07f}, second);
        }
    }
    // The thumb, over the rim side.
    if (shape != SkinShape::Paw)
        p.Part("Thumb", robot ? Shape::Box : Shape::Blade, {0.12f, 0.47f}, {0.44f, 0.2f}, fingerColor, 28.f, round);
}
