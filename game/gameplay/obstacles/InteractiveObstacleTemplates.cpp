#include "game/gameplay/obstacles/InteractiveObstacleTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/level/LevelManager.h"
#include "game/gameplay/TouchArea.h"
#include "game/gameplay/obstacles/Deletable.h"
#include "game/gameplay/obstacles/Movable.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"
#include "game/gameplay/obstacles/PitStopController.h"
#include "game/gameplay/obstacles/PitStopDisablePoint.h"
#include "game/gameplay/obstacles/PitStopEndPoint.h"
#include "game/gameplay/obstacles/PitStopLayers.h"
#include "game/gameplay/obstacles/PitStopStarCollectible.h"
#include "game/gameplay/obstacles/PitStopStartPoint.h"
#include "game/gameplay/obstacles/PitstopBar.h"
#include "game/gameplay/obstacles/PointerSlider.h"
#include "game/gameplay/obstacles/Switch.h"

namespace {
// The interactive parts sit in front of the gate and its number.
constexpr float kControlsZ = -0.5f;
// Colours every control shares, so they read as one family.
const Color kControlFill = Color(1.f, 1.f, 1.f, 0.95f);
const Color kControlInk = Color::Hex(0x2B2D42);
const Color kAdvertBadge = Color::Hex(0xFF9F1C);
const Color kTouchZone = Color(1.f, 1.f, 1.f, 0.12f);
const Color kSwitchOff = Color::Hex(0xE63946);
const Color kSwitchOn = Color::Hex(0x2DC653);
const Color kPipeGlass = Color(0.75f, 0.9f, 1.f, 0.28f);
const Color kPipeRim = Color::Hex(0x8EC5FF);

GameObject* Child(GameObject* parent, const char* name, const Vector3& at = Vector3::zero()) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->SetLayer(parent->layer());
    g->transform()->SetLocalPosition(at);
    return g;
}

ShapeRenderer* Draw(GameObject* g, ::Shape kind, Vector2 size, Color color) {
    auto* s = g->AddComponent<ShapeRenderer>(kind);
    s->size = size;
    s->color = color;
    s->castShadows = false;
    return s;
}

SpriteRenderer* Icon(GameObject* g, const char* sprite, Vector2 size, Color color) {
    auto* s = g->AddComponent<SpriteRenderer>(sprite);
    s->size = size;
    s->color = color;
    s->castShadows = false;
    return s;
}

// The video badge: an orange disc with the video icon, meaning "an advert
// first". `size` in canvas units.
GameObject* VideoBadge(Transform* parent, const char* name, float size) {
    ::Image* disc = UIBuilder::Image(parent, {.name = name, .size = {size, size}, .color = kAdvertBadge,
                                              .cornerRadius = size * 0.5f, .borderColor = Color::white(),
                                              .borderWidth = size * 0.08f, .raycastTarget = false});
    UIBuilder::Image(disc, {.name = "Icon", .sprite = "icon_video", .size = {size * 0.62f, size * 0.62f},
                            .color = Color::white(), .raycastTarget = false});
    return disc->gameObject();
}

Text* WorldLabel(GameObject* parent, const char* name, const Vector3& at, const std::string& text, float fontSize,
                 Color color) {
    ::Canvas* canvas = UIBuilder::WorldCanvas(name, parent->transform(), Vector2(300.f, 120.f), 0.01f);
    canvas->transform()->SetLocalPosition(at);
    Text* t = UIBuilder::Text(canvas->transform(), "Text", text, fontSize, Vector2(300.f, 120.f));
    t->bold = true;
    t->color = color;
    t->outlineColor = kControlInk;
    t->outlineWidth = 6.f;
    return t;
}

// A solid bar of the pipe, from `a` to `b` (local), on the pipe's own layer.
void PipeBar(GameObject* parent, const char* name, Vector2 centre, Vector2 size) {
    GameObject* bar = Child(parent, name, Vector3(centre.x, centre.y, 0.f));
    bar->SetLayer(PitStopLayers::Pipe());
    bar->AddComponent<BoxCollider2D>(size)->SetFriction(0.f);
    Draw(bar, ::Shape::Box, size, kPipeRim)->cornerRadius = std::min(size.x, size.y) * 0.5f;
}

BoxCollider2D* Trigger(GameObject* g, Vector2 size) {
    auto* c = g->AddComponent<BoxCollider2D>(size);
    c->SetIsTrigger(true);
    return c;
}
}  // namespace

void InteractiveObstacleTemplates::SetLayerRecursively(GameObject* g, int layer) {
    if (!g) return;
    g->SetLayer(layer);
    for (Transform* child : g->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

GameObject* InteractiveObstacleTemplates::TouchCanvas(GameObject* parent, const char* name, float width, float height) {
    ::Canvas* canvas = UIBuilder::WorldCanvas(name, parent->transform(), Vector2(width, height), 0.01f);
    canvas->receivesRaycasts = true;
    canvas->transform()->SetLocalPosition(Vector3(0.f, 0.f, kControlsZ));
    return canvas->gameObject();
}

void InteractiveObstacleTemplates::AddDeletable(GameObject* gateRoot) {
    auto* deletable = gateRoot->AddComponent<Deletable>();
    const int touchLayer = LayerMask::NameToLayer("NoStartArea");

    // The switch: a red track with a white knob and a cross; switched on,
    // the knob slides across and the track turns green.
    GameObject* holder = Child(gateRoot, "Switch", Vector3(0.f, 0.f, kControlsZ));
    auto* sw = holder->AddComponent<Switch>();
    GameObject* track = Child(holder, "Track");
    ShapeRenderer* trackShape = Draw(track, ::Shape::Box, Vector2(1.6f, 0.78f), kSwitchOff);
    trackShape->cornerRadius = 0.39f;
    GameObject* knob = Child(holder, "Handle", Vector3(-0.41f, 0.f, -0.01f));
    Draw(knob, ::Shape::Disc, Vector2(0.64f, 0.64f), kControlFill);
    GameObject* cross = Child(knob, "Cross", Vector3(0.f, 0.f, -0.01f));
    Icon(cross, "icon_close", Vector2(0.44f, 0.44f), kSwitchOff);
    sw->m_Handle = knob;
    AnimationClip on(Switch::kSwitchOnClip, 0.35f);
    on.Track("Handle", AnimProperty::LocalPosition)
        .Key(0.f, Vector3(-0.41f, 0.f, -0.01f))
        .Key(0.35f, Vector3(0.41f, 0.f, -0.01f), AnimEase::EaseOut);
    on.Track("Track", AnimProperty::Color).Key(0.f, kSwitchOff).Key(0.35f, kSwitchOn);
    auto* animator = holder->AddComponent<Animator>();
    animator->playOnEnable = false;
    animator->AddClip(on);
    sw->m_ActivationAnimation = animator;
    GameObject* burst = Child(holder, "Burst", Vector3(0.f, 0.f, -0.05f));
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 0.6f;
    ps->emission.bursts = {{0.f, 24}};
    ps->startColor = kSwitchOn;
    ps->endColor = kSwitchOn.WithAlpha(0.f);
    ps->startSpeed = 5.f;
    ps->startSize = 0.25f;
    ps->gravity = 3.f;
    ps->shape.type = EmitterShape::Circle;
    ps->shape.radius = 0.4f;
    ps->castShadows = false;
    sw->m_ActivationPS = ps;
    deletable->m_SwitchButton = sw;

    // The tap zone: a collider on the touch layer (it meets no ball) around
    // the switch, and the same zone as a world-canvas image so that a press
    // there never pours.
    GameObject* zone = Child(gateRoot, "TouchArea", Vector3(0.f, 0.f, kControlsZ));
    zone->SetLayer(touchLayer);
    auto* zoneCollider = Trigger(zone, Vector2(2.4f, 1.5f));
    deletable->m_TouchArea = zone->AddComponent<TouchArea>();
    deletable->m_NoStartArea = zoneCollider;

    GameObject* canvas = TouchCanvas(gateRoot, "DeleteControls", 240.f, 150.f);
    ::Image* noStart = UIBuilder::Image(canvas->transform(), {.name = "NoStartToucheArea", .size = {240.f, 150.f},
                                                            .color = kTouchZone, .cornerRadius = 75.f});
    deletable->NoStartToucheArea = noStart->gameObject();
    ::Image* ring = UIBuilder::Image(noStart, {.name = "ToucheArea", .size = {200.f, 108.f}, .color = Color::clear(),
                                              .cornerRadius = 54.f, .borderColor = kControlFill, .borderWidth = 6.f,
                                              .raycastTarget = false});
    deletable->ToucheArea = ring->gameObject();
    deletable->RVIcon = VideoBadge(noStart->transform(), "RVIcon", 76.f);
    if (auto* rt = deletable->RVIcon->GetComponent<RectTransform>()) rt->SetAnchoredPosition(Vector2(108.f, 52.f));
    SetLayerRecursively(canvas, touchLayer);
}

void InteractiveObstacleTemplates::AddMovable(GameObject* gateRoot) {
    auto* movable = gateRoot->AddComponent<Movable>();
    const int touchLayer = LayerMask::NameToLayer("NoStartArea");
    // Sized again by Init to the gate's height.
    GameObject* canvas = TouchCanvas(gateRoot, "MoveControls", 520.f, 340.f);
    ::Image* noStart = UIBuilder::Image(canvas->transform(), {.name = "NoStartToucheArea", .size = {520.f, 340.f},
                                                            .color = kTouchZone, .cornerRadius = 40.f});
    movable->NoStartToucheArea = noStart->gameObject();
    ::Image* touch = UIBuilder::Image(noStart, {.name = "ToucheArea", .size = {520.f, 340.f}, .color = Color::clear()});
    movable->ToucheArea = touch->gameObject();
    movable->m_pointerSlider = touch->gameObject()->AddComponent<PointerSlider>();
    // The handle: a white pill with an arrow each way, under the gate.
    ::Image* handle = UIBuilder::Image(touch, {.name = "UIHandle", .size = {320.f, 100.f}, .color = kControlFill,
                                              .cornerRadius = 50.f, .borderColor = kControlInk, .borderWidth = 6.f,
                                              .raycastTarget = false});
    for (float side : {-1.f, 1.f})
        UIBuilder::Image(handle, {.name = side < 0.f ? "Left" : "Right",
                                  .sprite = side < 0.f ? "icon_arrow_left" : "icon_arrow_right", .size = {78.f, 78.f},
                                  .color = kControlInk, .raycastTarget = false, .position = {side * 100.f, 0.f}});
    UIBuilder::Image(handle, {.name = "Hand", .sprite = "icon_hand", .size = {74.f, 74.f}, .color = kControlInk,
                              .raycastTarget = false});
    movable->UIHandle = handle->gameObject();
    movable->RVIcon = VideoBadge(touch->transform(), "RVIcon", 96.f);
    SetLayerRecursively(canvas, touchLayer);
}

// An empty root: the movable gate that spawns the line lays its dots out to
// the gate's travel (FillGuideLine), which the template cannot know.
void InteractiveObstacleTemplates::BuildGuideLine(GameObject* root) { (void)root; }

void InteractiveObstacleTemplates::FillGuideLine(GameObject* line, float halfSpan) {
    if (!line) return;
    for (Transform* child : line->transform()->children()) Object::Destroy(child->gameObject());
    // Dots every 0.6 units, with a chevron at each end of the travel.
    const int n = static_cast<int>(std::floor(halfSpan / 0.6f));
    for (int i = -n; i <= n; ++i) {
        GameObject* dot = Child(line, "Dot", Vector3(static_cast<float>(i) * 0.6f, 0.f, 0.f));
        Draw(dot, ::Shape::Disc, Vector2(0.16f, 0.16f), Color(1.f, 1.f, 1.f, 0.55f))->shaded = false;
    }
    for (float side : {-1.f, 1.f}) {
        GameObject* end = Child(line, "End", Vector3(side * halfSpan, 0.f, 0.f));
        Icon(end, side < 0.f ? "icon_arrow_left" : "icon_arrow_right", Vector2(0.5f, 0.5f), Color(1.f, 1.f, 1.f, 0.7f));
    }
}

void InteractiveObstacleTemplates::AddPitstopBar(GameObject* gateRoot, Multiplicator* gate) {
    auto* bar = gateRoot->AddComponent<PitstopBar>();
    GameObject* parent = Child(gateRoot, "PitstopBar", Vector3(0.f, 0.f, -0.25f));
    // A golden band across the gate (Show stretches it to the gate's width).
    GameObject* band = Child(parent, "Band");
    ShapeRenderer* shape = Draw(band, ::Shape::Box, Vector2(1.f, 1.f), Color::Hex(0xFFC93C));
    shape->cornerRadius = 0.3f;
    bar->m_Band = band->transform();
    GameObject* stars = Child(parent, "StarsIcon", Vector3(0.f, 0.f, -0.02f));
    Icon(stars, "icon_star", Vector2(0.9f, 0.9f), Color::Hex(0xE85D04));
    bar->m_StarsIcon = stars;
    GameObject* video = Child(parent, "VideoIcon", Vector3(0.f, 0.f, -0.02f));
    Icon(video, "icon_video", Vector2(0.8f, 0.8f), kControlInk);
    bar->m_VideoIcon = video;
    GameObject* fx = Child(parent, "Particles", Vector3(0.f, 0.f, -0.05f));
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->duration = 1.f;
    ps->emission.rateOverTime = 14.f;
    ps->startColor = Color::Hex(0xFFF3B0);
    ps->endColor = Color::Hex(0xFFF3B0).WithAlpha(0.f);
    ps->startSpeed = 0.6f;
    ps->startSize = 0.18f;
    ps->shape.type = EmitterShape::Box;
    ps->shape.scale = Vector3(1.f, 0.f, 1.f);
    ps->castShadows = false;
    bar->m_Particles = ps;
    bar->m_Parent = parent;
    parent->SetActive(false);
    gate->m_PitstopBar = bar;
}

// The pit stop, its pivot by the right wall 3 units above the obstacle band:
// a mouth that catches the balls falling along the wall; a glass pipe down
// the wall past the band, with the multiplier gate and two star pick-ups in
// it; its end at the foot of the band, from where the balls come back over
// the receiving cup. Inside the pipe balls are on their own layer, which
// meets only the pipe, so the pipe and the band never touch each other's
// balls.
void InteractiveObstacleTemplates::BuildPitStop(GameObject* root) {
    root->SetLayer(LayerMask::NameToLayer("Obstacle"));
    auto* controller = root->AddComponent<PitStopController>();

    // The mouth.
    GameObject* mouth = Child(root, "Mouth");
    Draw(mouth, ::Shape::Box, Vector2(1.6f, 0.5f), kPipeRim)->cornerRadius = 0.25f;
    GameObject* start = Child(root, "StartPoint", Vector3(0.f, 0.35f, 0.f));
    Trigger(start, Vector2(1.4f, 0.5f));
    controller->_startPoint = start->AddComponent<PitStopStartPoint>();
    GameObject* disable = Child(root, "DisablePoint", Vector3(0.f, -0.9f, 0.f));
    Trigger(disable, Vector2(1.4f, 0.4f));
    controller->_disableEntrance = disable->AddComponent<PitStopDisablePoint>();

    // What the mouth shows: open (a green ring with an arrow in), or closed
    // (a grey lid with a lock); the video badge when opening needs an advert.
    GameObject* open = Child(root, "PipeStartArea", Vector3(0.f, 1.1f, -0.1f));
    Draw(open, ::Shape::Disc, Vector2(1.3f, 1.3f), Color::Hex(0x2DC653).WithAlpha(0.9f))->shaded = false;
    GameObject* arrow = Child(open, "Arrow", Vector3(0.f, 0.f, -0.01f));
    arrow->transform()->SetLocalEulerAngles(Vector3(0.f, 0.f, -90.f));
    Icon(arrow, "icon_arrow_right", Vector2(0.8f, 0.8f), Color::white());
    GameObject* badge = Child(open, "VideoBadge", Vector3(0.55f, 0.5f, -0.02f));
    Draw(badge, ::Shape::Disc, Vector2(0.8f, 0.8f), kAdvertBadge)->shaded = false;
    GameObject* badgeIcon = Child(badge, "Icon", Vector3(0.f, 0.f, -0.01f));
    Icon(badgeIcon, "icon_video", Vector2(0.52f, 0.52f), Color::white());
    controller->_videoBadge = badge;
    controller->_pipeStartArea.push_back(open);
    GameObject* closed = Child(root, "PipeUnavailable", Vector3(0.f, 1.1f, -0.1f));
    Draw(closed, ::Shape::Disc, Vector2(1.3f, 1.3f), Color::Hex(0x6C757D).WithAlpha(0.9f))->shaded = false;
    GameObject* lock = Child(closed, "Lock", Vector3(0.f, 0.f, -0.01f));
    Icon(lock, "icon_lock", Vector2(0.7f, 0.7f), Color::white());
    controller->_pipeUnavailable.push_back(closed);

    // The pipe: glass from the mouth down to its end, solid sides inside.
    const float top = -1.4f, bottom = -PitStopController::kPipeLength;
    const float length = top - bottom;
    GameObject* pipe = Child(root, "Pipe", Vector3(0.f, (top + bottom) * 0.5f, 0.1f));
    Draw(pipe, ::Shape::Box, Vector2(1.5f, length), kPipeGlass)->cornerRadius = 0.5f;
    PipeBar(root, "PipeLeft", Vector2(-0.7f, (top + bottom) * 0.5f), Vector2(0.2f, length));
    PipeBar(root, "PipeRight", Vector2(0.7f, (top + bottom) * 0.5f), Vector2(0.2f, length));
    PipeBar(root, "PipeFloor", Vector2(0.f, bottom - 0.1f), Vector2(1.6f, 0.2f));

    GameObject* startTransport = Child(root, "BallStartTransport", Vector3(0.f, top - 0.6f, 0.f));
    controller->_ballStartTransport = startTransport->transform();
    // Placed over the receiving cup on the first frame.
    GameObject* endTransport = Child(root, "BallEndTransport", Vector3(0.f, bottom, 0.f));
    controller->_ballEndTransport = endTransport->transform();

    // The multiplier gate, a third of the way down.
    if (const Prefab* gateTemplate = Prefab::Get(PitStopController::kGateTemplate)) {
        GameObject* gate = Instantiate(gateTemplate, root->transform());
        gate->transform()->SetLocalPosition(Vector3(0.f, top - length * 0.3f, -0.3f));
        controller->_multiplier = gate->GetComponent<Multiplicator>();
        SetLayerRecursively(gate, PitStopLayers::Pipe());
    }
    // Two star pick-ups below it.
    for (int i = 0; i < 2; ++i) {
        GameObject* star = Child(root, i == 0 ? "Star1" : "Star2", Vector3(0.f, top - length * (0.55f + 0.2f * i), -0.3f));
        star->SetLayer(PitStopLayers::Pipe());
        Trigger(star, Vector2(1.2f, 0.9f));
        auto* pick = star->AddComponent<PitStopStarCollectible>();
        GameObject* picture = Child(star, "Star");
        Icon(picture, "icon_star", Vector2(1.25f, 1.25f), Color::Hex(0xFFD23F));
        pick->_starAmount = WorldLabel(star, "Amount", Vector3(0.f, -0.05f, -0.05f), "", 70.f, kControlInk);
        pick->_starAmount->outlineColor = Color::white();
        controller->_stars.push_back(pick);
    }

    // The end.
    GameObject* end = Child(root, "EndPoint", Vector3(0.f, bottom + 0.5f, 0.f));
    end->SetLayer(PitStopLayers::Pipe());
    Trigger(end, Vector2(1.2f, 0.6f));
    controller->_endPoint = end->AddComponent<PitStopEndPoint>();
}

void InteractiveObstacleTemplates::RegisterGallery() {
    GalleryRegistry::Register("InteractiveGates", {{"", [](std::string& error) {
        LevelManager* level = LevelManager::Instance();
        const Prefab* movableTemplate = Prefab::Get(ObstacleTemplates::MultiplicatorMovableName);
        const Prefab* gateTemplate = Prefab::Get(ObstacleTemplates::SubstractorName);
        if (!level || !movableTemplate || !gateTemplate) {
            error = "the game scene has no level or no gate templates";
            return false;
        }
        // A player past the first games, with gates that need no advert.
        InteractiveObstacleConfig& config = RemoteConfigLoader::InteractiveObstacleConfig;
        config.IsEnabled = true;
        config.UseAdForMovable = false;
        config.UseAdForDeletable = false;
        PlayerPrefs::SetInt("nbrPartie", 5);
        LevelData data = level->CurrentLevelData() ? *level->CurrentLevelData() : LevelData();
        data.Width = level->WidthLevel();
        data.SubstractorList = {3};
        GameObject* movable = Instantiate(movableTemplate, Vector3(-3.f, -16.5f, 0.f));
        if (auto* gate = movable ? movable->GetComponent<Multiplicator>() : nullptr) gate->Init(4.f, 1.6f, data, false);
        if (auto* m = movable ? movable->GetComponent<Movable>() : nullptr) m->SetStep(0);
        GameObject* removable = Instantiate(gateTemplate, Vector3(4.f, -17.f, 0.f));
        if (auto* gate = removable ? removable->GetComponent<Obstacle>() : nullptr) gate->Init(3.f, 1.6f, data, false);
        if (auto* d = removable ? removable->GetComponent<Deletable>() : nullptr) {
            d->SetStep(0);
            d->SetDeletable(true);
        }
        return true;
    }}});
}
