#include "game/gameplay/EndingsConfig.h"
#include "game/gameplay/obstacles/MultiplierBucket.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/gameplay/GameplayTemplates.h"

#include <cmath>
#include <map>
#include <tuple>
#include <algorithm>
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
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/DestroyMe.h"
#include "game/gameplay/FinalBallBucket.h"
#include "game/level/SwitchThemeByCohort.h"
#include "game/shop/Item.h"

const MaterialPtr& GameplayTemplates::BallMaterial() {
    static MaterialPtr m = Material::Create("Ball");
    return m;
}
const MaterialPtr& GameplayTemplates::CoinBallMaterial() {
    static MaterialPtr m = Material::Create("CoinBall");
    return m;
}
const MaterialPtr& GameplayTemplates::CupMaterial() {
    static MaterialPtr m = Material::Create("Cup");
    return m;
}
const MaterialPtr& GameplayTemplates::FinalBucketMaterial() {
    static MaterialPtr m = Material::Create("FinalBucket");
    return m;
}

const MaterialPtr& GameplayTemplates::SkinMaterial(const Item* skin) {
    // One material per skin for the whole run, so that the templates made
    // from it stay valid.
    static std::map<std::string, MaterialPtr> materials;
    static MaterialPtr none;
    if (!skin) return none;
    MaterialPtr& m = materials[skin->ID];
    if (!m) m = Material::Create("Skin:" + skin->ID);
    m->SetColor(skin->Look.Primary);
    return m;
}

namespace {
std::vector<MaterialPtr> MakeMaterials(const char* name, const std::vector<uint32_t>& colors) {
    std::vector<MaterialPtr> out;
    for (uint32_t c : colors) out.push_back(Material::Create(name, Color::Hex(c)));
    return out;
}
}  // namespace

const std::vector<MaterialPtr>& GameplayTemplates::RuntimeBallMaterials() {
    static std::vector<MaterialPtr> m = MakeMaterials("BallRuntime", Ball.RuntimeColors);
    return m;
}
const std::vector<MaterialPtr>& GameplayTemplates::SpecialBallMaterials() {
    static std::vector<MaterialPtr> m = MakeMaterials("BallSpecial", Ball.SpecialColors);
    return m;
}

namespace {
GameObject* Child(GameObject* parent, const char* name, const Vector3& at = Vector3::zero()) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->SetLayer(parent->layer());
    g->transform()->SetLocalPosition(at);
    return g;
}

BoxCollider2D* Box(GameObject* parent, const char* name, const Vector3& at, const Vector2& size, float angle = 0.f,
                   bool trigger = false, float friction = 0.4f) {
    GameObject* g = Child(parent, name, at);
    if (angle != 0.f) g->transform()->SetLocalEulerAngles(Vector3(0.f, 0.f, angle));
    auto* c = g->AddComponent<BoxCollider2D>(size);
    c->SetIsTrigger(trigger);
    c->SetFriction(friction);
    return c;
}

Text* Label(Transform* parent, const char* name, const Vector3& at, float worldUnitsPerUnit) {
    ::Canvas* canvas = UIBuilder::WorldCanvas(name, parent, Vector2(400.f, 160.f), worldUnitsPerUnit);
    canvas->transform()->SetLocalPosition(at);
    Text* t = UIBuilder::Text(canvas->transform(), "Text", "", 120.f, Vector2(400.f, 160.f));
    t->bold = true;
    t->outlineColor = Color::black();
    t->outlineWidth = 6.f;
    return t;
}

void BuildBall(GameObject* root, const MaterialPtr& material) {
    const BallTemplateConfig& cfg = GameplayTemplates::Ball;
    root->SetTag("Ball");
    root->SetLayer(LayerMask::NameToLayer("Ball"));
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetGravityScale(cfg.GravityScale);
    // A ball in play is always falling somewhere: a heap of balls creeping
    // apart in a narrow lane must not fall asleep halfway and stay jammed.
    // (Balls held in a cup leave the simulation; the final bucket keeps only
    // a few dozen.)
    body->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    auto* collider = root->AddComponent<CircleCollider2D>(0.f);
    collider->SetFriction(cfg.Friction);
    collider->SetBounciness(cfg.Bounciness);
    auto* ball = root->AddComponent<Ball>();
    ball->m_Rigidbody = body;
    ball->m_Collider = collider;
    auto* mesh = root->AddComponent<ShapeRenderer>(Shape::Ball);
    mesh->size = Vector2(1.f, 1.f);
    mesh->SetSharedMaterial(material);
    ball->m_MeshRenderer = mesh;
    ball->m_Renderers = {mesh};
    auto* trail = root->AddComponent<TrailRenderer>();
    // Sized for a ball of one unit; Ball::Init scales it to the ball.
    trail->time = cfg.TrailTime;
    trail->startWidth = cfg.TrailWidth;
    trail->endWidth = 0.f;
    trail->maxLength = cfg.TrailLength;
    trail->minVertexDistance = 0.05f;
    trail->startColor = Color(1.f, 1.f, 1.f, cfg.TrailAlpha);
    trail->endColor = Color(1.f, 1.f, 1.f, 0.f);
    trail->colorSource = mesh;
    trail->emitting = false;
    // The fever's trail: longer, wider and hot, on a child that is off
    // until the fever.
    GameObject* feverObject = GameObject::Create("FeverTrail", root->transform());
    auto* fever = feverObject->AddComponent<TrailRenderer>();
    fever->time = cfg.TrailTime * 2.f;
    fever->startWidth = cfg.TrailWidth * 1.4f;
    fever->endWidth = 0.f;
    fever->maxLength = cfg.TrailLength * 2.f;
    fever->minVertexDistance = 0.05f;
    fever->startColor = Color::Hex(cfg.FeverTrailColor).WithAlpha(0.8f);
    fever->endColor = Color::Hex(cfg.FeverTrailColor).WithAlpha(0.f);
    fever->emitting = false;
    feverObject->SetActive(false);
    ball->m_TrailRenderers = {trail, fever};
    ball->m_TeleportTrail = trail;
    ball->m_ColorFever = {Color::white(), Color::Hex(cfg.FeverTint)};
}

// The fever at the receiving cup: flames rising from its rim for as long
// as the fever lasts (the fever removes it with the step).
void BuildFxFever(GameObject* root) {
    GameObject* g = Child(root, "Flames", Vector3(0.f, 0.f, -0.5f));
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 1.f;
    ps->emission.rateOverTime = 40.f;
    ps->startColor = Color::Hex(GameplayTemplates::Ball.FeverTrailColor);
    ps->endColor = Color::Hex(0xFF3D00).WithAlpha(0.f);
    ps->startSpeed = 4.f;
    ps->startLifetime = 0.7f;
    ps->startSize = 0.5f;
    ps->gravity = -3.f;
    ps->sprite = "glow";
    ps->castShadows = false;
    ps->maxParticles = 60;
    ps->shape.type = EmitterShape::Box;
    ps->shape.scale = Vector3(3.f, 0.3f, 1.f);
    ps->shape.arc = 40.f;
}

void BuildCup(GameObject* root) {
    const CupTemplateConfig& cfg = GameplayTemplates::Cup;
    const float t = cfg.WallThickness;
    root->SetLayer(LayerMask::NameToLayer("Bucket"));
    auto* cup = root->AddComponent<BallBucket>();
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    cup->m_Rigidbody = body;

    GameObject* pivot = Child(root, "Pivot");
    GameObject* cupBody = Child(pivot, "Body");
    GameObject* sized = Child(cupBody, "Size");
    GameObject* walls = Child(pivot, "Walls");
    cup->m_N2 = pivot->transform();
    cup->m_N1 = cupBody->transform();
    cup->m_N3 = sized->transform();
    cup->m_Walls = walls->transform();

    // The unit cup: one unit wide, one unit deep below the rim.
    cup->m_ColliderList = {
        Box(walls, "WallLeft", Vector3(-0.5f + t * 0.5f, -0.5f, 0.f), Vector2(t, 1.f), 0.f, false, cfg.Friction),
        Box(walls, "WallRight", Vector3(0.5f - t * 0.5f, -0.5f, 0.f), Vector2(t, 1.f), 0.f, false, cfg.Friction),
        Box(walls, "Bottom", Vector3(0.f, -1.f + t * 0.5f, 0.f), Vector2(1.f, t), 0.f, false, cfg.Friction),
    };
    cup->m_Collider = Box(walls, "Inside", Vector3(0.f, -0.5f - t * 0.5f, 0.f), Vector2(1.f - 2.f * t, 1.f - t), 0.f, true);
    cup->m_PositionBallOut1 = Child(walls, "BallOut1", Vector3(0.f, -0.5f, 0.f))->transform();
    cup->m_PositionBallOut2 = Child(walls, "BallOut2", Vector3(0.f, cfg.PourOutHeight, 0.f))->transform();
    // The cup's look is its skin, made under m_modeContent when the cup wakes.
    cup->m_modeContent = Child(sized, "Skin");
    cup->m_HandObject = Child(pivot, "Hand", Vector3(cfg.HandOffset.x, cfg.HandOffset.y, -0.05f));

    // The aim line hangs straight down from where the balls leave.
    GameObject* aim = Child(pivot, "LigneViseur");
    GameObject* line = Child(aim, "Line", Vector3(0.f, -cfg.AimLineLength * 0.5f, 0.f));
    auto* lineShape = line->AddComponent<ShapeRenderer>(Shape::Box);
    lineShape->size = Vector2(0.08f, cfg.AimLineLength);
    lineShape->cornerRadius = 0.04f;
    lineShape->color = Color(1.f, 1.f, 1.f, 0.35f);
    lineShape->shaded = false;
    aim->SetActive(false);
    cup->m_LigneViseur = aim->transform();

    Text* count = Label(root->transform(), "Count", Vector3(0.f, cfg.CountHeight, -0.1f), 0.008f);
    cup->m_TextNbrBalls = count->gameObject()->transform()->parent()->gameObject();
    cup->m_TextNbrBalls->SetActive(false);
}

// A burst of particles under `root` that plays once on its first frame, in
// front of the level; the root removes itself once the particles are gone.
ParticleSystem* Burst(GameObject* root, const char* name, int count, Color color, float speed, float life, float size,
                      float gravity, const char* sprite = "circle") {
    GameObject* g = Child(root, name, Vector3(0.f, 0.f, -0.5f));
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->duration = 0.2f;
    ps->emission.bursts = {{0.f, count}};
    ps->startColor = color;
    ps->endColor = color.WithAlpha(0.f);
    ps->startSpeed = speed;
    ps->startLifetime = life;
    ps->startSize = size;
    ps->gravity = gravity;
    ps->sprite = sprite;
    ps->castShadows = false;
    ps->maxParticles = count;
    auto* destroy = root->GetComponent<DestroyMe>();
    if (!destroy) destroy = root->AddComponent<DestroyMe>();
    destroy->delay = std::max(destroy->delay, ps->duration + life * (1.f + ps->lifetimeRandomness) + 0.1f);
    return ps;
}

void BuildFxStarCompleted(GameObject* root) {
    Burst(root, "Sparks", 24, Color::Hex(GameplayTemplates::FinalBucket.StarColor), 5.f, 0.6f, 0.35f, 2.f, "star");
}

void BuildFxWin(GameObject* root) {
    // Confetti thrown up out of the bucket: gold, and white through it.
    for (auto [name, color, count] : {std::tuple{"Gold", Color::Hex(GameplayTemplates::FinalBucket.StarColor), 50},
                                      std::tuple{"White", Color::white(), 40}}) {
        ParticleSystem* ps = Burst(root, name, count, color, 14.f, 1.4f, 0.4f, 12.f);
        ps->shape.arc = 80.f;
        ps->shape.radius = 1.5f;
    }
}

// The bucket bursting: a white flash over the bucket, the pieces of its
// walls thrown out and falling (the bucket sets their colour and spread to
// its own), gold and white sparks (the bucket adds the sound and the shake).
void BuildFxBucketExplosion(GameObject* root) {
    ParticleSystem* flash = Burst(root, "Flash", 2, Color(1.f, 1.f, 1.f, 0.85f), 0.f, 0.3f, 9.f, 0.f, "glow");
    flash->endSizeFactor = 1.6f;
    flash->lifetimeRandomness = 0.f;
    flash->shape.radius = 0.f;
    ParticleSystem* pieces = Burst(root, GameplayTemplates::FxPiecesName, 36, Color::white(), 11.f, 1.1f, 0.45f, 22.f, "white");
    pieces->endSizeFactor = 0.8f;
    pieces->drag = 0.4f;
    pieces->startColor = Color::white();
    pieces->endColor = Color(1.f, 1.f, 1.f, 0.f);
    pieces->shape.type = EmitterShape::Box;
    pieces->shape.scale = Vector3(6.f, 2.f, 1.f);
    pieces->shape.arc = 140.f;
    for (auto [name, color, count] : {std::tuple{"Gold", Color::Hex(GameplayTemplates::FinalBucket.StarColor), 60},
                                      std::tuple{"White", Color::white(), 30}})
        Burst(root, name, count, color, 9.f, 0.8f, 0.4f, 6.f)->shape.radius = 3.f;
}

// The bucket both endings share. Unit space: the mouth is one unit wide at
// the pivot, the tank below it TankHalfWidth each side and one unit deep
// (the floor lowers and the tank deepens as the bucket fills).
FinalBallBucket* BuildBucket(GameObject* root, bool pachinko) {
    const FinalBucketTemplateConfig& cfg = GameplayTemplates::FinalBucket;
    const float t = cfg.WallThickness;
    const float w = cfg.TankHalfWidth;
    root->SetLayer(LayerMask::NameToLayer("Bucket"));
    auto* bucket = root->AddComponent<FinalBallBucket>();
    // A static body holds every collider of the bucket, so that its trigger's
    // contacts reach the bucket on the root.
    root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    bucket->IsPachinko = pachinko;
    bucket->m_FxStarCompleted = Prefab::Get(GameplayTemplates::FxStarCompletedName);
    bucket->m_FxWin = Prefab::Get(GameplayTemplates::FxWinName);
    bucket->m_FxBucketExplosion = Prefab::Get(GameplayTemplates::FxBucketExplosionName);
    bucket->m_HauteurStepMax = cfg.m_HauteurStepMax;
    bucket->m_ColorStarCompleted = Color::Hex(cfg.StarColor);

    // The visible bucket carries its walls: when it bursts and hides, the
    // balls spill over the floor's edges.
    GameObject* cupObject = Child(root, "Cup");
    GameObject* walls = Child(cupObject, "Colliders");
    Box(walls, "WallLeft", Vector3(-w, -0.5f, 0.f), Vector2(t, 1.f));
    Box(walls, "WallRight", Vector3(w, -0.5f, 0.f), Vector2(t, 1.f));
    // The tank's roof either side of the mouth.
    float roof = w - 0.5f;
    Box(walls, "RoofLeft", Vector3(-0.5f - roof * 0.5f, -t * 0.5f, 0.f), Vector2(roof, t));
    Box(walls, "RoofRight", Vector3(0.5f + roof * 0.5f, -t * 0.5f, 0.f), Vector2(roof, t));
    // Two looks of the body: the theme's (its wall material, put on by the
    // bucket on its first frame) for the default group and on bonus levels,
    // the bucket's own colour for the other cohorts.
    auto bodyLook = [&](const char* name) {
        GameObject* body = Child(walls, name, Vector3(0.f, -0.5f, 0.f));
        auto* shape = body->AddComponent<ShapeRenderer>(Shape::Cup);
        shape->size = Vector2(2.f * w, 1.f);
        shape->thickness = 0.18f;
        shape->interiorAlpha = 0.25f;
        shape->SetSharedMaterial(GameplayTemplates::FinalBucketMaterial());
        return body;
    };
    auto* themeSwitch = root->AddComponent<SwitchThemeByCohort>();
    themeSwitch->m_enableIf = {bodyLook("ThemedBody")};
    themeSwitch->m_disableIfNot = {bodyLook("Body")};
    bucket->m_NColliders = walls->transform();
    bucket->m_CupObject = cupObject;

    GameObject* trigger = Child(root, "Trigger");
    auto* inside = trigger->AddComponent<BoxCollider2D>(Vector2(2.f * w - 2.f * t, 1.f));
    inside->SetOffset(Vector2(0.f, -0.5f));
    inside->SetIsTrigger(true);
    bucket->m_NColliderTrigger = trigger->transform();

    GameObject* floor = Child(root, "Floor");
    GameObject* flat = Child(floor, "Flat");
    Box(flat, "Ground", Vector3(0.f, -1.f, 0.f), Vector2(2.f * w + t, t));
    GameObject* steep = Child(floor, "Steep");
    float rise = w * std::tan(cfg.SteepAngle * Mathf::Deg2Rad);
    float len = std::sqrt(w * w + rise * rise);
    Box(steep, "GroundLeft", Vector3(-w * 0.5f, -1.f + rise * 0.5f, 0.f), Vector2(len, t), -cfg.SteepAngle);
    Box(steep, "GroundRight", Vector3(w * 0.5f, -1.f + rise * 0.5f, 0.f), Vector2(len, t), cfg.SteepAngle);
    bucket->m_N1 = floor->transform();
    bucket->m_FlatGround = flat;
    bucket->m_SteepGround = steep;

    GameObject* deep = Child(root, "DeepFloor");
    Box(deep, "Ground", Vector3(0.f, -1.f, 0.f), Vector2(2.f * w + t, t));
    bucket->m_N2 = deep->transform();

    Text* count = Label(root->transform(), "Count", Vector3(0.f, 0.45f, -0.1f), 0.003f);
    bucket->m_TextNbrBalls = count->gameObject()->transform()->parent()->gameObject();
    bucket->m_TextNbrBalls->SetActive(false);

    ::Canvas* stars = UIBuilder::WorldCanvas("Stars", root->transform(), Vector2(420.f, 140.f), 0.003f);
    stars->transform()->SetLocalPosition(Vector3(0.f, 0.85f, -0.1f));
    auto* group = stars->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.f;
    bucket->m_GroupStars = stars->gameObject();
    for (int i = 0; i < 3; ++i) {
        // An empty gauge shows where each star will fill.
        Image* empty = UIBuilder::Image(stars->transform(), "StarBackground" + std::to_string(i + 1),
                                        Color(1.f, 1.f, 1.f, 0.22f), Vector2(120.f, 120.f), "star");
        empty->rectTransform()->Place(Vector2(0.5f, 0.5f), Vector2(-140.f + 140.f * static_cast<float>(i), 0.f),
                                      Vector2(120.f, 120.f));
        empty->raycastTarget = false;
    }
    for (int i = 0; i < 3; ++i) {
        std::string name = "Star" + std::to_string(i + 1);
        Image* star = UIBuilder::Image(stars->transform(), name, Color(1.f, 1.f, 1.f, 0.9f), Vector2(120.f, 120.f), "star");
        star->rectTransform()->Place(Vector2(0.5f, 0.5f), Vector2(-140.f + 140.f * static_cast<float>(i), 0.f),
                                     Vector2(120.f, 120.f));
        star->fillMethod = FillMethod::Vertical;
        star->fillAmount = 0.f;
        bucket->m_ImageStar[static_cast<size_t>(i)] = star->gameObject();
    }

    GameObject* unscaled = Child(root, "WorldUnits");
    bucket->m_UnscaledRoot = unscaled->transform();
    bucket->CenterPosition = Child(unscaled, "Center", Vector3(0.f, -2.f, 0.f))->transform();
    return bucket;
}

// Slots under the pin field when the endings file is broken.
constexpr int kDefaultSlots = 9;

// The pin field under the pachinko bucket, in world units from the bucket's
// pivot (default sizes: bucket height 3, so the deepest floor is 12 below).
void BuildPinField(FinalBallBucket* bucket, float bucketHeight, float halfWidth) {
    const FinalBucketTemplateConfig& cfg = GameplayTemplates::FinalBucket;
    GameObject* field = Child(bucket->m_UnscaledRoot->gameObject(), "PinField");
    field->SetLayer(LayerMask::NameToLayer("Wall"));
    float top = -(1.f + cfg.m_HauteurStepMax) * bucketHeight - cfg.FieldGap;
    int columns = static_cast<int>(std::floor(2.f * halfWidth / cfg.PinSpacing));
    for (int row = 0; row < cfg.PinRows; ++row) {
        float y = top - cfg.PinSpacing * static_cast<float>(row);
        float shift = (row % 2) ? cfg.PinSpacing * 0.5f : 0.f;
        for (int c = 0; c <= columns; ++c) {
            float x = -halfWidth + cfg.PinSpacing * 0.5f + shift + cfg.PinSpacing * static_cast<float>(c);
            // A pin nearer a side wall than a ball's width would wedge balls
            // against the wall for good: the ball falls past instead.
            if (halfWidth - 0.1f - std::fabs(x) - cfg.PinRadius < cfg.PinWallGap) continue;
            GameObject* pin = Child(field, "Pin", Vector3(x, y, 0.f));
            pin->AddComponent<CircleCollider2D>(cfg.PinRadius);
            auto* s = pin->AddComponent<ShapeRenderer>(Shape::Pin);
            s->size = Vector2(cfg.PinRadius * 2.f, cfg.PinRadius * 2.f);
        }
    }
    float bottom = top - cfg.PinSpacing * static_cast<float>(cfg.PinRows) - 3.f;
    float wallTop = -(1.f + cfg.m_HauteurStepMax) * bucketHeight;
    Box(field, "WallLeft", Vector3(-halfWidth, (wallTop + bottom) * 0.5f, 0.f), Vector2(0.2f, wallTop - bottom));
    Box(field, "WallRight", Vector3(halfWidth, (wallTop + bottom) * 0.5f, 0.f), Vector2(0.2f, wallTop - bottom));
    // The multiplier slots stand on this floor, side by side across it.
    Box(field, "Bottom", Vector3(0.f, bottom, 0.f), Vector2(2.f * halfWidth, 0.2f));
    const EndingsConfig* endings = EndingsConfig::Shared();
    const std::vector<int> multipliers = endings ? endings->SlotMultipliers : MultiplierBucket::SlotMultipliers(kDefaultSlots);
    const float slotWidth = 2.f * halfWidth / static_cast<float>(multipliers.size());
    for (size_t i = 0; i < multipliers.size(); ++i) {
        const float x = -halfWidth + slotWidth * (static_cast<float>(i) + 0.5f);
        GameObject* g = Instantiate(Prefab::Get(ObstacleTemplates::MultiplierBucketName), field->transform());
        if (!g) continue;
        g->transform()->SetLocalPosition(Vector3(x, bottom + 0.1f, 0.f));
        g->transform()->SetLocalScale(Vector3(slotWidth, cfg.SlotHeight, 1.f));
        if (auto* slot = g->GetComponent<MultiplierBucket>()) {
            slot->_bucket = bucket;
            slot->Multiplier = multipliers[i];
            // Read from the top of the level: the slot's number as large as its panel allows.
            if (slot->_multiplierText && slot->_multiplierText->canvas()) {
                Transform* label = slot->_multiplierText->canvas()->transform();
                label->SetLocalScale(label->localScale() * 1.7f);
            }
        }
    }
    bucket->CenterPosition->SetLocalPosition(Vector3(0.f, (top + bottom) * 0.5f, 0.f));

    // A sweeper that wakes when the field opens and keeps the balls moving.
    GameObject* sweeper = Child(field, "Sweeper", Vector3(0.f, top + cfg.PinSpacing * 0.5f, 0.f));
    sweeper->AddComponent<CircleCollider2D>(0.35f);
    auto* s = sweeper->AddComponent<ShapeRenderer>(Shape::Pin);
    s->size = Vector2(0.7f, 0.7f);
    AnimationClip sweep("Sweep", 3.f, true);
    sweep.Track("", AnimProperty::LocalPosition)
        .Key(0.f, Vector3(-halfWidth * 0.6f, top + cfg.PinSpacing * 0.5f, 0.f), AnimEase::EaseInOut)
        .Key(1.5f, Vector3(halfWidth * 0.6f, top + cfg.PinSpacing * 0.5f, 0.f), AnimEase::EaseInOut)
        .Key(3.f, Vector3(-halfWidth * 0.6f, top + cfg.PinSpacing * 0.5f, 0.f), AnimEase::EaseInOut);
    auto* animator = sweeper->AddComponent<Animator>();
    animator->AddClip(sweep);
    sweeper->SetActive(false);
    bucket->_pachinkoAnimations = {sweeper};
}
}  // namespace

void GameplayTemplates::Register() {
    BallMaterial()->SetColor(Color::Hex(Ball.Color));
    CoinBallMaterial()->SetColor(Color::Hex(Ball.CoinColor));
    CupMaterial()->SetColor(Color::Hex(Cup.Color));
    FinalBucketMaterial()->SetColor(Color::Hex(FinalBucket.Color));
    // The effects first: the bucket templates look them up.
    Prefab::Register(FxStarCompletedName, BuildFxStarCompleted);
    Prefab::Register(FxWinName, BuildFxWin);
    Prefab::Register(FxBucketExplosionName, BuildFxBucketExplosion);
    Prefab::Register(FxFeverName, BuildFxFever);
    Prefab::Register(BallName, [](GameObject* root) { BuildBall(root, BallMaterial()); });
    Prefab::Register(CoinBallName, [](GameObject* root) {
        BuildBall(root, CoinBallMaterial());
        // A coin keeps its face to the player.
        if (auto* b = root->GetComponent<::Ball>()) b->m_MaterialIsLocked = true;
    });
    Prefab::Register(BallBucketName, BuildCup);
    Prefab::Register(FinalBallBucketName, [](GameObject* root) { BuildBucket(root, false); });
    Prefab::Register(PachinkoEndingName, [](GameObject* root) {
        FinalBallBucket* bucket = BuildBucket(root, true);
        // The field is laid out for the default bucket (3 by 3 world units).
        const float bucketSize = 3.f;
        BuildPinField(bucket, bucketSize, GameplayTemplates::FinalBucket.TankHalfWidth * bucketSize);
    });
}

const Prefab* GameplayTemplates::BallFor(const Item* skin) {
    if (!skin) return Prefab::Get(BallName);
    std::string name = std::string(BallName) + ":" + skin->ID;
    // The skin's material is made (or recoloured) now; the template keeps it,
    // not the catalogue's item.
    MaterialPtr material = SkinMaterial(skin);
    if (const Prefab* p = Prefab::Get(name)) return p;
    return Prefab::Register(name, [material](GameObject* root) { BuildBall(root, material); });
}
