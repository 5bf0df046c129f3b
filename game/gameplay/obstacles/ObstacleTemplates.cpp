/*
 * Assembles every obstacle in code and registers one builder function per template name. A builder
 * sets up the colliders and the gameplay component, then makes the look from the small helpers for
 * children, shapes, labels and sparks, and hands the parts to the component through its public
 * fields. Much of the geometry is one unit in size, so that scaling it later gives the obstacle
 * its real width and height. The breakable wall fetches two internal templates by name, which is
 * why Register adds those before it.
 */
#include "game/gameplay/obstacles/ObstacleTemplates.h"

#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIBuilder.h"
#include "game/gameplay/DestroyMe.h"
#include "game/gameplay/obstacles/Ballshrinker.h"
#include "game/gameplay/obstacles/InteractiveObstacleTemplates.h"
#include "game/gameplay/obstacles/PitStopController.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/gameplay/obstacles/BreakableWallPart.h"
#include "game/gameplay/obstacles/Bumper.h"
#include "game/gameplay/obstacles/DestroyLostBalls.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/MultiplierBucket.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"
#include "game/gameplay/obstacles/ObstacleVisual2D.h"
#include "game/gameplay/obstacles/ObstacleVisual3D.h"
#include "game/gameplay/obstacles/Oscillate.h"
#include "game/gameplay/obstacles/PatternWall.h"
#include "game/gameplay/obstacles/SpinningBlades.h"
#include "game/gameplay/obstacles/Substractor.h"
#include "game/gameplay/obstacles/Teleporter.h"
#include "game/level/LevelTemplates.h"

namespace {
// Internal template of one breakable-wall segment.
constexpr const char* kBreakableWallPartName = "BreakableWallPart";
constexpr const char* kBreakableCollectFxName = "BreakableCollectFx";

// Depths: panels behind the balls (z 0), labels in front of them.
constexpr float kPanelZ = 0.2f;
// A smaller z is nearer the viewer. The cover ends up at 0.2 - 0.02 = 0.18, in front of the panel
// but still behind the balls and the labels. Init scales the look by 1 in z, so these small gaps
// survive the stretch.
constexpr float kCoverZ = -0.02f;  // relative to the panel
constexpr float kLabelZ = -0.3f;

// Thickness of a breakable wall's segments (world units at thickness 1).
constexpr float kBreakableThickness = 0.7f;

// Gate numbers the zoned look has a material for.
constexpr int kZonedValues[] = {1, 2, 3, 4, 5, 6, 8, 10, 15, 20};

int Layer(const char* name) { return LayerMask::NameToLayer(name); }

// Creates an object under the parent with the layer the parent has at this moment. Builders that
// need a certain layer therefore set it on the root before adding children; a child that needs
// another one changes it afterwards.
GameObject* Child(GameObject* parent, const char* name, const Vector3& at = Vector3::zero()) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->SetLayer(parent->layer());
    g->transform()->SetLocalPosition(at);
    return g;
}

// Adds a shape of the given kind and size. With a null material the renderer keeps the one it
// starts with, and the callers that pass null set the shape's colour themselves.
ShapeRenderer* Shape(GameObject* g, ::Shape kind, Vector2 size, const MaterialPtr& material) {
    auto* s = g->AddComponent<ShapeRenderer>(kind);
    s->size = size;
    if (material) s->SetSharedMaterial(material);
    return s;
}

// A bold label in a world canvas of 4 x 1.6 world units, centred on `parent`.
Text* Label(Transform* parent, const char* name, const Vector3& at, const std::string& text, float fontSize = 120.f) {
    ::Canvas* canvas = UIBuilder::WorldCanvas(name, parent, Vector2(400.f, 160.f), 0.01f);
    // Places the canvas relative to its parent, so a label put on the root rather than on the look
    // is not distorted when Init stretches the look.
    canvas->transform()->SetLocalPosition(at);
    Text* t = UIBuilder::Text(canvas->transform(), "Text", text, fontSize, Vector2(400.f, 160.f));
    t->bold = true;
    t->color = ObstacleMaterials::NumberColor;
    t->outlineColor = ObstacleMaterials::NumberOutline;
    t->outlineWidth = 8.f;
    // Longer texts shrink to fit the 400 by 160 box, down to size 40 at the smallest.
    t->autoSize = true;
    t->minFontSize = 40.f;
    return t;
}

// A burst of sparks, played by code.
ParticleSystem* Sparks(GameObject* parent, const char* name, Color color, int count) {
    GameObject* g = Child(parent, name, Vector3(0.f, 0.f, -0.1f));
    auto* ps = g->AddComponent<ParticleSystem>();
    // Nothing plays when the object appears; the component holding the returned pointer starts the
    // burst. The collect effect is the exception and turns this back on.
    ps->playOnAwake = false;
    ps->duration = 0.5f;
    // The whole count leaves at time 0, which makes it a single burst and not a stream.
    ps->emission.bursts = {{0.f, count}};
    ps->startColor = color;
    // The end colour differs only in alpha, so sparks fade out without changing hue.
    ps->endColor = color.WithAlpha(0.f);
    ps->startSpeed = 6.f;
    ps->startSize = 0.35f;
    ps->gravity = 4.f;
    ps->shape.type = EmitterShape::Circle;
    ps->shape.radius = 0.6f;
    ps->castShadows = false;
    return ps;
}

// The cover a mystery obstacle shows until its first ball: a panel of the
// mystery colour over the look. Its reveal swells the panel, fades it and
// hides it (the cover itself, which plays the clip, stays on).
GameObject* MysteryCover(GameObject* visual, float cornerRadius) {
    // The cover is a direct child of the look because ObstacleVisual::MysteryCover searches only
    // direct children, and it recognises the cover by its Animator. Being a child also makes it
    // stretch with the gate.
    GameObject* cover = Child(visual, "Mystery", Vector3(0.f, 0.f, kCoverZ));
    GameObject* panelObject = Child(cover, "Panel");
    ShapeRenderer* panel = Shape(panelObject, Shape::Box, Vector2(1.f, 1.f), ObstacleMaterials::Mystery());
    panel->cornerRadius = cornerRadius;
    AnimationClip reveal(ObstacleVisual::kRevealClip, 0.35f);
    // The panel first swells to 1.15 wide and 1.3 high at 0.15 s, then goes on widening to 1.3
    // while its height collapses to 0 at 0.35 s. The track name is the path of the child below the
    // object that holds the Animator.
    reveal.Track("Panel", AnimProperty::LocalScale)
        .Key(0.f, Vector3(1.f, 1.f, 1.f))
        .Key(0.15f, Vector3(1.15f, 1.3f, 1.f), AnimEase::EaseOut)
        .Key(0.35f, Vector3(1.3f, 0.f, 1.f), AnimEase::EaseIn);
    // White leaves the mystery colour as it is, so only the opacity changes, from 1 to 0.
    reveal.Track("Panel", AnimProperty::Color).Key(0.f, Color::white()).Key(0.35f, Color(1.f, 1.f, 1.f, 0.f));
    // Switches off the panel and not the cover, since turning off the cover would also turn off
    // the Animator that is playing the clip.
    reveal.Track("Panel", AnimProperty::Active).Key(0.f, true).Key(0.35f, false);
    auto* animator = cover->AddComponent<Animator>();
    // Enabling the cover must only show it; the reveal has to wait until it is asked for.
    animator->playOnEnable = false;
    animator->AddClip(reveal);
    // Starts hidden, so a gate that keeps no secret shows its plain look without further steps.
    cover->SetActive(false);
    return cover;
}

// The classic flat look: a rounded panel with a light band along its top.
ObstacleVisual2D* ClassicVisual(GameObject* root, const MaterialPtr& material, float cornerRadius) {
    // Builds the look with a one by one panel, so the scale Init sets equals the gate's size in
    // world units. The returned component still has to be stored in the obstacle's own field by
    // the caller.
    GameObject* visual = Child(root, "Visual", Vector3(0.f, 0.f, kPanelZ));
    auto* look = visual->AddComponent<ObstacleVisual2D>();
    GameObject* panel = Child(visual, "Panel");
    ShapeRenderer* shape = Shape(panel, Shape::Box, Vector2(1.f, 1.f), material);
    shape->cornerRadius = cornerRadius;
    shape->castShadows = false;
    // The look keeps this renderer so that it can colour the panel from its gradient.
    look->m_background = shape;
    MysteryCover(visual, cornerRadius);
    return look;
}

// The zoned look: a rounder jelly body coloured by the number, with side
// borders that keep their width however wide the gate.
ObstacleVisual3D* ZonedVisual(GameObject* root, bool multiplier) {
    // Builds the second look beside the classic one under the same root. Both have their own
    // cover, so either can hide the number.
    GameObject* visual = Child(root, "Visual3D", Vector3(0.f, 0.f, kPanelZ));
    auto* look = visual->AddComponent<ObstacleVisual3D>();
    GameObject* jelly = Child(visual, "Jelly");
    // The plain gate material is only a starting value; the look picks the material for its number
    // from the list filled below.
    ShapeRenderer* body = Shape(jelly, Shape::Box, Vector2(1.f, 1.f),
                                multiplier ? ObstacleMaterials::Multiplicator() : ObstacleMaterials::Substractor());
    body->cornerRadius = 0.5f;
    look->m_jellyRenderer = {body};
    // The borders sit on the left and right edges of the unit body, at -0.5 and 0.5. Their z of
    // -0.01 puts them in front of the body and behind the cover at -0.02.
    for (float side : {-0.5f, 0.5f}) {
        GameObject* border = Child(visual, side < 0.f ? "BorderLeft" : "BorderRight", Vector3(side, 0.f, -0.01f));
        ShapeRenderer* bar = Shape(border, Shape::Box, Vector2(0.18f, 1.f), nullptr);
        bar->color = Color(1.f, 1.f, 1.f, 0.85f);
        bar->cornerRadius = 0.09f;
        // The look needs the transforms to undo its own stretch: on a gate 4 units wide a border
        // of 0.18 would otherwise grow to 0.72.
        look->m_borders.push_back(border->transform());
    }
    // Pairs each listed number with its shared material. Building the first zoned gate of a kind
    // creates all ten materials for that kind, and later gates reuse them.
    for (int v : kZonedValues) look->m_visualInfo.push_back(MatInfo{v, ObstacleMaterials::ZonedGate(multiplier, v)});
    MysteryCover(visual, 0.5f);
    return look;
}

// The gate's interactive parts: a fixed gate may get a delete switch (and
// a fixed multiplier a pit-stop bar), a movable one its sliding part; the
// pit stop's own gate has none.
enum class GateParts { None, Fixed, Movable };

// Builds all gate variants. Both looks, the number and the sparks are the same for each; the flags
// choose the operator, the sliding body and the interactive parts. With oscillate set, the parts
// argument has no effect.
void BuildGate(GameObject* root, bool multiplier, bool oscillate, GateParts parts = GateParts::Fixed) {
    root->SetLayer(Layer("Obstacle"));
    if (oscillate) {
        // The sliding gate moves as a kinematic body, so its rails push the
        // balls they meet instead of jumping through them.
        root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    }
    // A trigger reports the balls that pass without stopping them. It starts as a unit square.
    auto* trigger = root->AddComponent<BoxCollider2D>(Vector2(1.f, 1.f));
    trigger->SetIsTrigger(true);
    // The casts give both branches the common base type, which the conditional expression needs.
    Operator* gate = multiplier ? static_cast<Operator*>(root->AddComponent<Multiplicator>())
                                : static_cast<Operator*>(root->AddComponent<Substractor>());
    gate->m_collider = trigger;
    if (oscillate) gate->m_oscillateComp = root->AddComponent<Oscillate>();
    const MaterialPtr& material = multiplier ? ObstacleMaterials::Multiplicator() : ObstacleMaterials::Substractor();
    gate->m_objectVisual = ClassicVisual(root, material, 0.35f);
    gate->m_newObstacleVisual = ZonedVisual(root, multiplier);
    // Init shows the look of the player's cohort; until then only the classic one.
    gate->m_newObstacleVisual->gameObject()->SetActive(false);
    // Starts empty, as the number is not known until the gate is set up. It hangs on the root and
    // not on a look, so one label serves both looks.
    gate->m_operatorText = Label(root->transform(), "Number", Vector3(0.f, 0.f, kLabelZ), "");
    gate->m_revealFx = Sparks(root, "RevealFx", Color::Hex(0xE0AAFF), 28);
    // Oscillating gates stop here and get neither a delete switch nor a sliding part.
    if (oscillate) return;
    if (parts == GateParts::Fixed) {
        InteractiveObstacleTemplates::AddDeletable(root);
        // The cast is valid because this branch runs only when a Multiplicator was added above.
        if (multiplier) InteractiveObstacleTemplates::AddPitstopBar(root, static_cast<Multiplicator*>(gate));
    } else if (parts == GateParts::Movable) {
        InteractiveObstacleTemplates::AddMovable(root);
    }
}

// Builds the pad from the classic look, then adds the band, the chevrons and a hidden question
// label.
void BuildBumper(GameObject* root) {
    root->SetLayer(Layer("Obstacle"));
    auto* trigger = root->AddComponent<BoxCollider2D>(Vector2(1.f, 1.f));
    trigger->SetIsTrigger(true);
    auto* bumper = root->AddComponent<Bumper>();
    bumper->m_collider = trigger;
    // A thick orange pad with a bright spring band on top.
    ObstacleVisual2D* look = ClassicVisual(root, ObstacleMaterials::Bumper(), 0.6f);
    // A gradient with a single white key gives the same tint whatever m_indexColor was drawn, so
    // each pad shows the bumper material's own colour.
    look->m_color = ColorGradient{{0.f, Color::white()}};
    // The band is a child of the look and stretches with it: 0.8 means four fifths of the pad's
    // width. Its centre at 0.32 puts it near the top edge at 0.5.
    GameObject* band = Child(look->gameObject(), "Spring", Vector3(0.f, 0.32f, -0.01f));
    ShapeRenderer* spring = Shape(band, Shape::Box, Vector2(0.8f, 0.14f), nullptr);
    spring->color = Color(1.f, 0.95f, 0.75f, 1.f);
    spring->cornerRadius = 0.08f;
    bumper->m_objectVisual = look;
    // The same renderer as the look's background, so a change made through either field shows on
    // the one panel.
    bumper->m_Pad = look->m_background;
    // Two chevrons pointing up: this pad throws balls back up.
    for (float dy : {-0.25f, 0.2f}) {
        // The left stroke turns by +35 degrees and the right one by -35, which forms a peak. Half
        // a stroke covers 0.275 * cos 35, about 0.225 across, so strokes centred at -0.22 and 0.22
        // just meet in the middle.
        for (float side : {-1.f, 1.f}) {
            // Attached to the root and not to the look, so the arrows keep their proportions on a
            // wide pad.
            GameObject* stroke = Child(root, "Chevron", Vector3(side * 0.22f, dy, kLabelZ));
            stroke->transform()->SetLocalEulerAngles(Vector3(0.f, 0.f, side * -35.f));
            ShapeRenderer* s = Shape(stroke, Shape::Box, Vector2(0.55f, 0.14f), nullptr);
            s->color = Color(1.f, 0.97f, 0.9f, 1.f);
            s->cornerRadius = 0.07f;
            s->castShadows = false;
        }
    }
    Text* mystery = Label(root->transform(), "MysteryText", Vector3(0.f, 0.f, kLabelZ), "??");
    // Stores the canvas object and not the text, so one SetActive call shows or hides the entire
    // label.
    bumper->m_Mysterytext = mystery->canvas()->gameObject();
    bumper->m_Mysterytext->SetActive(false);
    bumper->m_revealFx = Sparks(root, "RevealFx", Color::Hex(0xFFD6A5), 24);
}

// Builds one portal; nothing here links it to its partner.
void BuildTeleporter(GameObject* root) {
    root->SetLayer(Layer("Obstacle"));
    auto* trigger = root->AddComponent<BoxCollider2D>(Vector2(1.f, 1.f));
    trigger->SetIsTrigger(true);
    auto* teleporter = root->AddComponent<Teleporter>();
    teleporter->m_collider = trigger;
    ObstacleVisual2D* look = ClassicVisual(root, ObstacleMaterials::Teleporter(), 0.5f);
    // One white key again: the random colour index must not make two portals look different.
    look->m_color = ColorGradient{{0.f, Color::white()}};
    // A dark mouth inside the portal's frame.
    GameObject* mouth = Child(look->gameObject(), "Mouth", Vector3(0.f, 0.f, -0.01f));
    // Leaves a frame of 0.15 of the width on either side and 0.225 of the height above and below,
    // since the hole scales with the look.
    ShapeRenderer* hole = Shape(mouth, Shape::Box, Vector2(0.7f, 0.55f), nullptr);
    hole->color = Color(0.05f, 0.06f, 0.15f, 0.9f);
    hole->cornerRadius = 0.3f;
    // Without shading the hole stays evenly dark and reads as an opening, not as a raised panel.
    hole->shaded = false;
    teleporter->m_objectVisual = look;
    // Refers to the same object as m_objectVisual, so hiding one hides the other.
    teleporter->m_N1 = look->gameObject();
}

// Splits the obstacle into a root with the body, a blade child that can be sized, and a separate
// pin.
void BuildSpinningBlades(GameObject* root) {
    root->SetLayer(Layer("Obstacle"));
    auto* body = root->AddComponent<Rigidbody2D>();
    // The blade hangs in place, so gravity must not pull it down.
    body->SetGravityScale(0.f);
    auto* blades = root->AddComponent<SpinningBlades>();
    blades->m_Body = body;
    GameObject* blade = Child(root, "Blade");
    // Collider and shape have the same unit size on the same object, so scaling the blade keeps
    // what is seen and what is hit together.
    auto* collider = blade->AddComponent<BoxCollider2D>(Vector2(1.f, 1.f));
    // Without friction a blade pushes balls away but does not drag them along its surface.
    collider->SetFriction(0.f);
    blades->m_BladeRenderer = Shape(blade, Shape::Blade, Vector2(1.f, 1.f), ObstacleMaterials::SpinningBlade());
    blades->m_N1 = blade;
    // The pin is a sibling of the blade, so stretching the blade does not turn the pin into an
    // ellipse. Its z of -0.05 draws it in front.
    GameObject* pin = Child(root, "Pin", Vector3(0.f, 0.f, -0.05f));
    blades->m_skinPinRenderer = Shape(pin, Shape::Pin, Vector2(0.4f, 0.4f), ObstacleMaterials::Pin());
    blades->m_Pin = pin;
}

void BuildPole(GameObject* root) {
    root->SetLayer(Layer("Wall"));
    // Radius 0.5 matches the one by one shape. Both scale with the root: a scale of 0.6 gives a
    // pin 0.6 wide with a collider of radius 0.3.
    root->AddComponent<CircleCollider2D>(0.5f)->SetBounciness(0.3f);
    Shape(root, Shape::Pin, Vector2(1.f, 1.f), ObstacleMaterials::Pin());
}

// Builds the wall from two end circles, a box between them and one drawn segment, and gives the
// three transforms to PatternWall.
void BuildPatternWall(GameObject* root) {
    root->SetLayer(Layer("Wall"));
    auto* wall = root->AddComponent<PatternWall>();
    GameObject* start = Child(root, "N1");
    start->AddComponent<CircleCollider2D>(0.5f);
    GameObject* corps = Child(root, "NCorps");
    // Raised by half its height so that the box starts at the pivot of NCorps. Scaling NCorps by 3
    // in y then makes the box reach from 0 to 3, without moving its lower end.
    GameObject* box = Child(corps, "Box", Vector3(0.f, 0.5f, 0.f));
    box->AddComponent<BoxCollider2D>(Vector2(1.f, 1.f));
    GameObject* end = Child(root, "N3");
    end->AddComponent<CircleCollider2D>(0.5f);
    wall->m_N1 = start->transform();
    wall->m_NCorps = corps->transform();
    wall->m_N3 = end->transform();
    auto* shape = root->AddComponent<ShapeRenderer>(Shape::Segment);
    shape->from = Vector2(0.f, 0.f);
    shape->to = Vector2(0.f, 1.f);
    shape->thickness = 0.5f;
    shape->SetSharedMaterial(LevelTemplates::WallMaterial());
}

// One segment: a solid bar from the pivot one unit along x, 0.7 thick (the
// wall's thickness scales it), with round caps at both ends.
void BuildBreakableWallPart(GameObject* root) {
    root->SetLayer(Layer("Wall"));
    auto* part = root->AddComponent<BreakableWallPart>();
    // Centred at 0.5, the unit bar runs from 0 to 1 along x. The segment can therefore be placed
    // by its left end and rotated around it.
    GameObject* bar = Child(root, "Bar", Vector3(0.5f, 0.f, 0.f));
    part->m_Collider = bar->AddComponent<BoxCollider2D>(Vector2(1.f, kBreakableThickness));
    GameObject* left = Child(root, "BorderLeft");
    // Half the thickness, 0.35, makes the cap exactly as tall as the bar, so balls meet no step
    // where they join.
    left->AddComponent<CircleCollider2D>(kBreakableThickness * 0.5f);
    GameObject* right = Child(root, "BorderRight", Vector3(1.f, 0.f, 0.f));
    right->AddComponent<CircleCollider2D>(kBreakableThickness * 0.5f);
    part->m_BorderLeft = left;
    part->m_BorderRight = right;
    // Drawn along the same line and with the same thickness as the colliders; changing one means
    // changing the other.
    auto* shape = root->AddComponent<ShapeRenderer>(Shape::Segment);
    shape->from = Vector2(0.f, 0.f);
    shape->to = Vector2(1.f, 0.f);
    shape->thickness = kBreakableThickness;
    shape->SetSharedMaterial(ObstacleMaterials::BreakableWall());
}

void BuildBreakableWall(GameObject* root) {
    root->SetLayer(Layer("Obstacle"));
    // The height comes from BreakableWall itself, so the zone and the code that counts balls in it
    // use one value.
    auto* trigger = root->AddComponent<BoxCollider2D>(Vector2(1.f, BreakableWall::kTriggerHeight));
    trigger->SetIsTrigger(true);
    auto* wall = root->AddComponent<BreakableWall>();
    wall->m_BoxCollider = trigger;
    // Looked up by name, so the segment template has to be registered before a wall is built.
    wall->m_WallPartObject = Prefab::Get(kBreakableWallPartName);
    wall->m_CurveWall = BreakableWall::DefaultCurve;
    wall->m_TextGoal = Label(root->transform(), "Goal", Vector3(0.f, 0.f, kLabelZ), "", 120.f);
    // Sits 1.9 units above the wall at the panel depth, so passing balls are drawn in front of it.
    GameObject* bubble = Child(root, "BubbleArea", Vector3(0.f, 1.9f, kPanelZ));
    // The transparency is set on this renderer, not on the shared material, so mystery covers stay
    // opaque.
    Shape(bubble, Shape::Disc, Vector2(1.7f, 1.7f), ObstacleMaterials::Mystery())->color = Color(1.f, 1.f, 1.f, 0.8f);
    bubble->SetActive(false);
    wall->BubbleArea = bubble;
    // The prizes inside the bubble: three stars in a row, or the skin's
    // picture on one of the two anchors.
    GameObject* stars = Child(bubble, "StarObject", Vector3(0.f, 0.f, -0.05f));
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -0.48, 0 and 0.48, with the middle one raised to 0.12 and the outer
        // ones at -0.06. At 0.58 wide they overlap by 0.1.
        GameObject* star = Child(stars, "Star", Vector3(-0.48f + 0.48f * static_cast<float>(i), i == 1 ? 0.12f : -0.06f, 0.f));
        auto* sprite = star->AddComponent<SpriteRenderer>("star");
        sprite->size = Vector2(0.58f, 0.58f);
        sprite->color = Color::Hex(0xFFD23F);
    }
    // Stars and coin both start off, so the wall turns on only the prize it gives.
    stars->SetActive(false);
    wall->StarObject = stars;
    GameObject* coin = Child(bubble, "CoinObject", Vector3(0.f, 0.f, -0.05f));
    coin->SetActive(false);
    wall->CoinObject = coin;
    // These two anchors are left empty here; the skin's picture is attached when the wall needs
    // it.
    wall->CupParent = Child(bubble, "CupParent", Vector3(0.f, 0.f, -0.05f))->transform();
    wall->BallParent = Child(bubble, "BallParent", Vector3(0.f, 0.f, -0.05f))->transform();
    wall->CollectFX = Prefab::Get(kBreakableCollectFxName);
}

// The prize leaving its bubble: a ring of golden sparks that removes itself.
void BuildBreakableCollectFx(GameObject* root) {
    // The sparks live on a child of the root, so the timer added below has to sit on the root to
    // remove both.
    ParticleSystem* ps = Sparks(root, "Sparks", Color::Hex(0xFFD23F), 30);
    ps->playOnAwake = true;
    // Waits a second longer than the 0.5 s duration of the system, so late sparks are not cut off.
    root->AddComponent<DestroyMe>()->delay = 1.5f;
}

void BuildBallShrinker(GameObject* root) {
    // As wide as any level; a thin band just above the cup.
    auto* zone = root->AddComponent<BoxCollider2D>(Vector2(60.f, 0.5f));
    // Only detects balls. There is no renderer, so the zone is invisible.
    zone->SetIsTrigger(true);
    root->AddComponent<Ballshrinker>()->m_Collider = zone;
}

void BuildDestroyLostBall(GameObject* root) {
    // Reaches 30 units to either side of its pivot and, like the shrinking zone, has no look of
    // its own.
    auto* zone = root->AddComponent<BoxCollider2D>(Vector2(60.f, 1.f));
    zone->SetIsTrigger(true);
    root->AddComponent<DestroyLostBalls>();
}

// Builds a slot in unit space with its pivot at the bottom centre, so a row of slots can be scaled
// to fit the field.
void BuildMultiplierBucket(GameObject* root) {
    root->SetLayer(Layer("Obstacle"));
    // With the offset below, the zone spans 0.05 to 0.55 in height. Its edges at 0.4 stay clear of
    // the dividers, whose inner faces are at 0.46.
    auto* zone = root->AddComponent<BoxCollider2D>(Vector2(0.8f, 0.5f));
    zone->SetOffset(Vector2(0.f, 0.3f));
    zone->SetIsTrigger(true);
    auto* slot = root->AddComponent<MultiplierBucket>();
    slot->m_collider = zone;
    // Centred at 0.3 and 0.6 high, so the panel stands exactly on the slot's base line.
    GameObject* floor = Child(root, "Floor", Vector3(0.f, 0.3f, kPanelZ));
    ShapeRenderer* panel = Shape(floor, Shape::Box, Vector2(0.9f, 0.6f), ObstacleMaterials::MultiplierBucket());
    panel->cornerRadius = 0.08f;
    // Thin dividers between slots, solid, so balls settle in one slot.
    for (float side : {-0.5f, 0.5f}) {
        GameObject* wall = Child(root, side < 0.f ? "WallLeft" : "WallRight", Vector3(side, 0.5f, 0.f));
        // Replaces the Obstacle layer that Child copied from the root, because the dividers are
        // solid like the other walls.
        wall->SetLayer(Layer("Wall"));
        // Half of a divider reaches past the slot's edge at 0.5, so neighbours one slot apart
        // place theirs on the same spot and show one wall.
        wall->AddComponent<BoxCollider2D>(Vector2(0.08f, 1.f));
        Shape(wall, Shape::Box, Vector2(0.08f, 1.f), LevelTemplates::WallMaterial())->cornerRadius = 0.04f;
    }
    slot->_multiplierText = Label(root->transform(), "Multiplier", Vector3(0.f, 0.3f, kLabelZ), "", 90.f);
    // In the slot's unit space (the slot is scaled to its width and height).
    Transform* label = slot->_multiplierText->canvas()->transform();
    // Label's canvas is 4 by 1.6 units; a quarter of that is 1 by 0.4, which fits the unit slot.
    // Multiplying keeps the scale the canvas already has.
    label->SetLocalScale(label->localScale() * 0.25f);
    slot->m_Effect = Sparks(root, "Effect", Color::Hex(0xFFE066), 16);
}
}  // namespace

// Ties each name to its builder. The lambdas exist only to fix the gate flags, since the other
// builders already take just the root.
void ObstacleTemplates::Register() {
    Prefab::Register(MultiplicatorName, [](GameObject* root) { BuildGate(root, true, false); });
    Prefab::Register(MultiplicatorOscillateName, [](GameObject* root) { BuildGate(root, true, true); });
    Prefab::Register(SubstractorName, [](GameObject* root) { BuildGate(root, false, false); });
    Prefab::Register(SubstractorOscillateName, [](GameObject* root) { BuildGate(root, false, true); });
    Prefab::Register(BumperName, BuildBumper);
    Prefab::Register(TeleporterName, BuildTeleporter);
    Prefab::Register(SpinningBladesName, BuildSpinningBlades);
    Prefab::Register(PatchinkoPoleName, BuildPole);
    // This and the collect effect come before BreakableWall, whose builder fetches both by name.
    Prefab::Register(kBreakableWallPartName, BuildBreakableWallPart);
    Prefab::Register(kBreakableCollectFxName, BuildBreakableCollectFx);
    Prefab::Register(BreakableWallName, BuildBreakableWall);
    Prefab::Register(PatternWallName, BuildPatternWall);
    Prefab::Register(BallShrinkerName, BuildBallShrinker);
    Prefab::Register(DestroyLostBallName, BuildDestroyLostBall);
    Prefab::Register(MultiplierBucketName, BuildMultiplierBucket);
    // The interactive obstacles and the pit stop.
    Prefab::Register(MultiplicatorMovableName, [](GameObject* root) { BuildGate(root, true, false, GateParts::Movable); });
    Prefab::Register(InteractiveObstacleTemplates::MovableGuideLineName, InteractiveObstacleTemplates::BuildGuideLine);
    // The name comes from the controller that looks it up, so the two cannot drift apart. This
    // gate gets no interactive parts.
    Prefab::Register(PitStopController::kGateTemplate, [](GameObject* root) { BuildGate(root, true, false, GateParts::None); });
    Prefab::Register(InteractiveObstacleTemplates::PitStopName, InteractiveObstacleTemplates::BuildPitStop);
}
