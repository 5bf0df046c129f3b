/*
 * Builds the demo scene in code and runs it with one component. BuildDemo creates the camera,
 * playfield, cup and HUD first, then the DemoController, which needs the gauge, counter and
 * particle system made before it. From then on its Update pours queued balls, counts those in the
 * cup and drives the HUD from that count. The button and the debug options mostly act by adding to
 * the controller's queue or by changing shared settings. RegisterDemoScene only hands BuildDemo to
 * the SceneManager.
 */
#include "engine/platform/DemoScene.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugOptions.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UIBuilder.h"

namespace {
// Centre of the cup, not its floor: with a height of 4.5 it reaches from y = -11.25 to -6.75.
constexpr float kCupY = -9.f;
constexpr float kCupW = 7.f, kCupH = 4.5f;
constexpr int kGaugeTarget = 120;  // balls that fill the gauge

// Drops balls from the spout, counts those resting in the cup, fills the
// gauge, and celebrates (then empties the cup) when it is full.
class DemoController : public Component {
public:
    MaterialPtr ballMaterial, feverMaterial;
    Ref<Image> gauge;
    Ref<::Text> counter;
    Ref<ParticleSystem> burst;
    std::vector<Ref<GameObject>> balls;
    int queued = 40;
    float nextDrop = 0.f;
    // Both flag and deadline: negative means no celebration is running, otherwise it is the time
    // at which the cup is emptied.
    float celebrateUntil = -1.f;

    void Drop(int n) { queued += n; }

    // The order matters little within a frame, but celebrateUntil links the steps: while it is
    // set, pouring stops and a full cup does not start a second celebration.
    void Update() override {
        // Pour: one ball every 50 ms while some are queued.
        if (queued > 0 && Time::time() >= nextDrop && celebrateUntil < 0.f) {
            SpawnBall();
            --queued;
            // Counted from now, not from the previous due time, and one frame drops at most one
            // ball. Frames of 100 ms therefore pour 10 balls a second instead of 20, with no
            // catching up.
            nextDrop = Time::time() + 0.05f;
        }
        int inside = 0;
        for (auto& b : balls) {
            if (!b) continue;
            Vector3 p = b->transform()->position();
            // Position alone decides: y between -11.75 and -6.75, and x within 3.5 of the middle.
            // The extra 0.5 below the cup still counts balls that have sunk a little into the
            // floor.
            if (p.y < kCupY + kCupH * 0.5f && p.y > kCupY - kCupH * 0.5f - 0.5f && std::fabs(p.x) < kCupW * 0.5f) ++inside;
        }
        // The gauge moves by at most its full length per second. With 60 balls inside the goal is
        // 60 / 120 = 0.5, reached from empty in half a second.
        if (gauge) gauge->fillAmount = Mathf::MoveTowards(gauge->fillAmount, std::min(1.f, static_cast<float>(inside) / kGaugeTarget), Time::deltaTime());
        if (counter) counter->text = "<b>" + std::to_string(inside) + "</b> in the cup  <sprite=\"coin\" index=0 color=FFCC00 > " + std::to_string(inside * 5);
        // The second condition makes the burst play once, although the count stays at the target
        // for the following frames.
        if (inside >= kGaugeTarget && celebrateUntil < 0.f) {
            celebrateUntil = Time::time() + 1.5f;
            if (burst) burst->Play();
        }
        if (celebrateUntil >= 0.f && Time::time() >= celebrateUntil) {
            // Every ball still alive goes, including those that missed the cup. The queue then
            // restarts at 40, whatever was waiting in it.
            for (auto& b : balls)
                if (b) Object::Destroy(b.get());
            balls.clear();
            celebrateUntil = -1.f;
            queued = 40;
        }
    }

    // Makes one ball at the spout, with a little random sideways place and speed so that the balls
    // do not stack in a column.
    void SpawnBall() {
        GameObject* g = GameObject::Create("Ball");
        g->SetTag("Ball");
        g->transform()->SetPosition({Random::Range(-0.4f, 0.4f), 9.f, 0.f});
        auto* body = g->AddComponent<Rigidbody2D>();
        body->SetVelocity({Random::Range(-1.5f, 1.5f), -2.f});
        auto* col = g->AddComponent<CircleCollider2D>(0.3f);
        col->SetBounciness(0.25f);
        // The drawn size of 0.6 is twice the collider's radius of 0.3; change both together or
        // balls will seem to overlap or float.
        auto* r = g->AddComponent<ShapeRenderer>(Shape::Ball);
        r->size = {0.6f, 0.6f};
        // Balls share two materials instead of owning one each, which is what lets a debug option
        // recolour them in one call.
        r->SetSharedMaterial(Random::Range(0, 6) == 0 ? feverMaterial : ballMaterial);
        auto* trail = g->AddComponent<TrailRenderer>();
        trail->time = 0.18f;
        trail->startWidth = 0.45f;
        trail->startColor = Color(1, 1, 1, 0.45f);
        balls.push_back(g);
    }
};

// Shape and collider are both made at unit size, and the transform's scale stretches them to
// `size`. No Rigidbody2D is added. The object is returned so that the caller can adjust its
// renderer.
GameObject* Solid(const std::string& name, Vector3 pos, Vector2 size, Shape shape, const MaterialPtr& m, float angle = 0.f) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->transform()->SetEulerAngles({0, 0, angle});
    g->transform()->SetLocalScale({size.x, size.y, 1});
    auto* r = g->AddComponent<ShapeRenderer>(shape);
    r->SetSharedMaterial(m);
    if (shape == Shape::Pin) g->AddComponent<CircleCollider2D>(0.5f);
    else g->AddComponent<BoxCollider2D>(Vector2(1, 1));
    return g;
}

void BuildDemo() {
    auto wall = Material::Create("Wall", Color::Hex(0x264653));
    auto gateMat = Material::Create("Gate", Color::Hex(0x2A9D8F, 0.85f));
    auto pinMat = Material::Create("Pin", Color::Hex(0xE9C46A));
    auto bladeMat = Material::Create("Blade", Color::Hex(0xE76F51));

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex(0xA8DADC);
    cam->fieldOfView = 60.f;
    camObj->transform()->SetPosition({0, -1.f, -24.f});

    // Side walls of the playfield.
    Solid("Wall L", {-7.5f, -1, 0}, {0.5f, 22}, Shape::Box, wall)->GetComponent<ShapeRenderer>()->cornerRadius = 0.25f;
    Solid("Wall R", {7.5f, -1, 0}, {0.5f, 22}, Shape::Box, wall)->GetComponent<ShapeRenderer>()->cornerRadius = 0.25f;

    // A gate with its number on a world canvas: the root stays unscaled so
    // the label keeps its proportions; the visual child is stretched.
    GameObject* gate = GameObject::Create("Gate X2");
    gate->transform()->SetPosition({0, 4.f, 0});
    // The gate has a renderer but no collider, and nothing here multiplies balls: they fall
    // straight through it.
    GameObject* visual = GameObject::Create("Visual", gate->transform());
    visual->transform()->SetLocalScale({5.f, 1.2f, 1});
    auto* gr = visual->AddComponent<ShapeRenderer>(Shape::Box);
    gr->SetSharedMaterial(gateMat);
    gr->cornerRadius = 0.35f;
    gr->castShadows = false;
    // 500 x 120 canvas units at a scale of 0.01 make 5 x 1.2 world units, the size of the visual.
    Canvas* label = UIBuilder::WorldCanvas("Gate label", gate->transform(), {500, 120}, 0.01f);
    ::Text* x2 = UIBuilder::Text(label->transform(), "Number", "<b>X2</b>", 90, {500, 120});
    x2->outlineColor = Color::Hex(0x1D3557);
    x2->outlineWidth = 6;
    // The gate breathes: a looping authored clip on the visual.
    auto* anim = gate->AddComponent<Animator>();
    AnimationClip pulse("Pulse", 1.2f, true);
    // The track finds its target by the child's name, so renaming "Visual" means changing it here
    // too. First and last keys are equal, which keeps the loop free of a jump.
    pulse.Track("Visual", AnimProperty::LocalScale)
        .Key(0.f, Vector3(5.f, 1.2f, 1))
        .Key(0.6f, Vector3(5.3f, 1.3f, 1), AnimEase::EaseInOut)
        .Key(1.2f, Vector3(5.f, 1.2f, 1), AnimEase::EaseInOut);
    anim->AddClip(pulse);

    // Pins and a slanted thin wall.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6 - (row % 2); ++i) {
            // Odd rows hold one pin fewer and shift by 1, so their pins sit under the gaps: rows 0
            // and 2 run from x = -5 to 5, row 1 from -4 to 4.
            float x = -5.f + static_cast<float>(i) * 2.f + (row % 2 ? 1.f : 0.f);
            Solid("Pin", {x, 0.5f - static_cast<float>(row) * 1.6f, 0}, {0.5f, 0.5f}, Shape::Pin, pinMat);
        }
    GameObject* slope = GameObject::Create("Slope");
    slope->transform()->SetPosition({-3.5f, -4.6f, 0});
    auto* seg = slope->AddComponent<ShapeRenderer>(Shape::Segment);
    seg->SetSharedMaterial(wall);
    seg->from = {-2.f, 0.8f};
    seg->to = {1.5f, -0.6f};
    seg->thickness = 0.3f;
    auto* edge = slope->AddComponent<EdgeCollider2D>();
    // Same end points as the drawn segment, and a radius of half its thickness, so balls touch the
    // slope where it is seen.
    edge->SetPoints({{-2.f, 0.8f}, {1.5f, -0.6f}});
    edge->SetEdgeRadius(0.15f);
    // A blade on the right.
    Solid("Blade", {4.f, -4.8f, 0}, {3.f, 0.35f}, Shape::Blade, bladeMat, -20.f);

    // The cup: a drawn container with three solid sides.
    GameObject* cup = GameObject::Create("Cup");
    cup->transform()->SetPosition({0, kCupY, 0});
    auto* cr = cup->AddComponent<ShapeRenderer>(Shape::Cup);
    cr->SetSharedMaterial(wall);
    cr->size = {kCupW, kCupH};
    cr->thickness = 0.4f;
    // Must match the drawn thickness above, or balls would stop short of the cup's walls or sink
    // into them.
    const float t = 0.4f;
    auto side = [&](Vector2 offset, Vector2 size) {
        auto* b = cup->AddComponent<BoxCollider2D>(size);
        b->SetOffset(offset);
    };
    // Offsets are from the cup's centre and keep the walls inside its outline: this one is centred
    // at x = -3.5 + 0.2 = -3.3 and covers -3.5 to -3.1. The top stays open.
    side({-kCupW * 0.5f + t * 0.5f, 0}, {t, kCupH});
    side({kCupW * 0.5f - t * 0.5f, 0}, {t, kCupH});
    side({0, -kCupH * 0.5f + t * 0.5f}, {kCupW, t});
    GameObject* fx = GameObject::Create("Cup burst", cup->transform());
    fx->transform()->SetLocalPosition({0, kCupH * 0.5f, 0});
    auto* burst = fx->AddComponent<ParticleSystem>();
    // The controller starts the burst when the gauge's target is reached.
    burst->playOnAwake = false;
    burst->emission.bursts = {{0.f, 80}};
    burst->startSpeed = 9.f;
    burst->shape.arc = 120.f;
    burst->startColor = Color::Hex(0xFFCC00);
    burst->endColor = Color::Hex(0xFF5D8F, 0.f);

    // The HUD: title, coin counter with the icon, gauge and a button.
    Canvas* hud = UIBuilder::Canvas("HUD", 10);
    ::Text* title = UIBuilder::Text(hud->transform(), "Title", "<b>CUPFALL</b> <size=60%>engine demo</size>", 96, {1000, 140});
    title->rectTransform()->Place({0.5f, 1.f}, {0, -110}, {1000, 140});
    title->outlineColor = Color::Hex(0x1D3557);
    title->outlineWidth = 6;
    ::Text* counter = UIBuilder::Text(hud->transform(), "Counter", "", 56, {1000, 90});
    counter->rectTransform()->Place({0.5f, 1.f}, {0, -215}, {1000, 90});
    counter->color = Color::Hex(0x1D3557);
    ::Image* gaugeBack = UIBuilder::Image(hud->transform(), "Gauge", Color::Hex(0x1D3557, 0.6f), {820, 56});
    gaugeBack->rectTransform()->Place({0.5f, 1.f}, {0, -300}, {820, 56});
    gaugeBack->cornerRadius = 28;
    ::Image* gaugeFill = UIBuilder::Image(gaugeBack->transform(), "Fill", Color::Hex(0xFFB703), {800, 40});
    gaugeFill->cornerRadius = 20;
    gaugeFill->fillMethod = FillMethod::Horizontal;
    gaugeFill->fillAmount = 0.f;
    Button* drop = UIBuilder::Button(hud->transform(), "Drop", "DROP 20", {460, 150}, Color::Hex(0xE76F51));
    drop->rectTransform()->Place({0.5f, 0.f}, {0, 140}, {460, 150});
    if (auto* img = drop->GetComponent<Image>()) img->cornerRadius = 48;
    // The label is looked up by name, and its styling is skipped if it is not found.
    if (auto* lbl = drop->transform()->Find("Label"))
        if (auto* txt = lbl->gameObject()->GetComponent<::Text>()) {
            txt->bold = true;
            txt->fontSize = 64;
        }

    GameObject* ctrlObj = GameObject::Create("Demo");
    auto* ctrl = ctrlObj->AddComponent<DemoController>();
    ctrl->ballMaterial = Material::Create("Ball", Color::Hex(0xFB8500));
    ctrl->feverMaterial = Material::Create("Fever ball", Color::Hex(0xD62828));
    ctrl->gauge = gaugeFill;
    ctrl->counter = counter;
    ctrl->burst = burst;
    // Only queues the balls; at one every 50 ms, 20 of them take about a second to pour.
    drop->onClick.Add(ctrl, [ctrl] { ctrl->Drop(20); });

    DebugOptions::Register("Demo: drop 50 balls", [ctrl] { ctrl->Drop(50); }, ctrl);
    // Balls that drew feverMaterial keep their colour.
    DebugOptions::Register("Demo: recolour every ball", [ctrl] { ctrl->ballMaterial->SetColor(Color::Hex(0x3A86FF)); }, ctrl);
    DebugOptions::Register("Demo: quality down", [] { QualitySettings::SetQualityLevel(QualitySettings::GetQualityLevel() - 1); }, ctrl);
    DebugOptions::Register("Demo: quality up", [] { QualitySettings::SetQualityLevel(QualitySettings::GetQualityLevel() + 1); }, ctrl);
    // Switches between two distances, with 25 as a threshold between them. The camera stands 24
    // units from the plane z = 0, so 20 falls short of the playfield and 70 goes beyond it.
    DebugOptions::Register("Demo: shadows on/off", [] { QualitySettings::SetShadowDistance(QualitySettings::shadowDistance() > 25.f ? 20.f : 70.f); }, ctrl);
    DebugOptions::Register("Demo: reload", [] { SceneManager::LoadScene("demo"); }, ctrl);
}
}  // namespace

void RegisterDemoScene() {
    // Without the check, a second call would register the name again.
    if (!SceneManager::HasScene("demo")) SceneManager::RegisterScene("demo", BuildDemo);
}
