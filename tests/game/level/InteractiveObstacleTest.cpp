// The interactive gates (movable, deletable) and the pit-stop bar's
// schedule, on generated levels built with the real templates.
#include <algorithm>

#include "LevelTestScene.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/gameplay/obstacles/Deletable.h"
#include "game/gameplay/obstacles/Movable.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/gameplay/obstacles/PitstopController.h"
#include "game/gameplay/obstacles/Switch.h"
#include "game/level/LGS_Procedural.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/physics/LayerMask.h"

namespace {
using K = LevelObjectKind;

std::string Describe(const std::vector<LevelBuiltObject>& all) {
    std::ostringstream os;
    for (const LevelBuiltObject& o : all)
        os << LevelObjectKindName(o.Kind) << " " << o.Step << " " << o.Position.x << " " << o.Position.y << " "
           << o.Size.x << " " << o.Number << "\n";
    return os.str();
}
}  // namespace

class InteractiveObstacleTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        ObstacleTemplates::Register();
        // Lines of fixed gates and, where the draw says so, movable lines.
        nlohmann::json rich = catalogue["m_allPlayableLevel"].back();
        rich["name"] = catalogue["m_allPlayableLevel"][0]["name"];
        rich["LevelIndex"] = 1;
        rich["NbrStep"] = {{"Min", 3}, {"Max", 3}};
        rich["RatioOscillate"] = 0.0;
        rich["RatioObstacle"] = 1.0;
        catalogue["m_allPlayableLevel"][0] = rich;
    }

    void Interactive(int playCount, bool enabled = true) {
        InteractiveObstacleConfig& c = RemoteConfigLoader::InteractiveObstacleConfig;
        c.IsEnabled = enabled;
        c.MovableRatio = 0.6f;
        c.MaxNumberDeletable = 2;
        PlayerPrefs::SetInt("nbrPartie", playCount);
    }

    const std::vector<LevelBuiltObject>& Build(uint64_t seed) {
        if (!levels) BuildScene();
        Random::InitState(seed);
        levels->CreateNewLevel();
        return levels->CurrentLevelInfo.BuiltObjects;
    }
    std::vector<LevelBuiltObject> Rebuild(uint64_t seed) {
        Engine::Reset();
        levels = nullptr;
        return Build(seed);
    }
    static void TestAdverts() {
        PublisherSettings s = Tavlor::Settings();
        s.TestAds = true;
        Tavlor::SetSettings(s);
    }
};

// The pit-stop bar on levels 1 to 24 with FirstLevel 6: every level from 6
// on until a bar is used, then every LevelInterval-th; an interval of 0 or
// below never counts (a negative one used to, through "not 0").
TEST_F(InteractiveObstacleTest, PitstopBarScheduleOverTheFirstLevels) {
    PitstopBarConfig config;
    config.FirstLevel = 6;
    struct Case {
        int interval;
        bool used;
        std::vector<int> want;
    };
    const Case cases[] = {
        {6, false, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {6, true, {6, 12, 18, 24}},
        {0, true, {}},
        {-6, true, {}},
        {0, false, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
    };
    for (const Case& c : cases) {
        config.LevelInterval = c.interval;
        std::vector<int> got;
        for (int level = 1; level <= 24; ++level)
            if (PitstopController::IsPitstopTime(level, config, c.used)) got.push_back(level);
        EXPECT_EQ(got, c.want) << "interval " << c.interval << " used " << c.used;
    }
}

// Play counter 4: the interactive obstacles are off, and the level is the
// one built without the feature (the same draws); 5: movable lines and
// delete switches come, the switches only on the gates picked.
TEST_F(InteractiveObstacleTest, PlayCounterFourBuildsThePlainLevelFiveTheInteractiveOne) {
    Interactive(4, false);
    const std::string plain = Describe(Build(11));
    Interactive(4);
    EXPECT_EQ(Describe(Rebuild(11)), plain);
    EXPECT_TRUE(std::none_of(levels->CurrentLevelInfo.BuiltObjects.begin(), levels->CurrentLevelInfo.BuiltObjects.end(),
                             [](const LevelBuiltObject& o) { return o.Kind == K::MultiplicatorMovable || o.Deletable; }));

    Interactive(5);
    int movable = 0, picked = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        const std::vector<LevelBuiltObject> built = Rebuild(seed);
        std::vector<int> perStep(3, 0);
        for (const LevelBuiltObject& o : built) {
            if (o.Kind == K::MultiplicatorMovable) ++movable;
            if (o.Deletable) ++perStep[static_cast<size_t>(o.Step)];
        }
        for (int n : perStep) EXPECT_LE(n, 2);
        picked += perStep[0] + perStep[1] + perStep[2];
        // Every movable line is a real gate with its part (not built empty).
        for (const LevelBuiltObject& o : built)
            if (o.Kind == K::MultiplicatorMovable) {
                ASSERT_TRUE(o.Object);
                Movable* m = o.Object->GetComponent<Movable>();
                ASSERT_NE(m, nullptr);
                EXPECT_EQ(m->m_Step, o.Step);
                EXPECT_TRUE(HasFlag(o.Object->GetComponent<Multiplicator>()->FlagType, EObstacleFlag::Movable));
            }
    }
    EXPECT_GT(movable, 0);
    EXPECT_GT(picked, 0);
}

// With test adverts on (so every gate could pay by advert), a switch shows
// only on the gates the generator picked; without the feature, none.
TEST_F(InteractiveObstacleTest, SwitchesOnlyOnPickedGates) {
    TestAdverts();
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Interactive(5, enabled);
        Rebuild(3);
        Engine::RunHeadless(2, 1.f / 60.f);
        int shown = 0, gates = 0;
        for (Deletable* d : FindObjectsOfType<Deletable>()) {
            ++gates;
            const bool visible = d->m_SwitchButton->gameObject()->activeInHierarchy();
            EXPECT_EQ(visible, enabled && d->IsDeletable());
            EXPECT_EQ(d->IsArmed(), visible);
            if (visible) {
                ++shown;
                EXPECT_TRUE(d->UseAd);
                EXPECT_TRUE(d->RVIcon->activeSelf());
            }
        }
        EXPECT_GT(gates, 2);
        if (enabled) {
            EXPECT_GT(shown, 0);
        }
    }
}

// One advert on a gate of step 1 unlocks every interactive gate of step 1
// and none of step 2, whose badges stay.
TEST_F(InteractiveObstacleTest, OneAdvertUnlocksItsStepOnly) {
    TestAdverts();
    Interactive(5);
    RemoteConfigLoader::InteractiveObstacleConfig.OneAdToUnlockAll = true;
    BuildScene();
    LevelData data;
    data.Width = 15.f;
    std::vector<Movable*> movables;
    std::vector<Deletable*> deletables;
    for (int step : {1, 1, 2, 2}) {
        auto* m = Instantiate<Multiplicator>(Prefab::Get(ObstacleTemplates::MultiplicatorMovableName));
        m->Init(4.f, 1.5f, data, false);
        movables.push_back(m->GetComponent<Movable>());
        movables.back()->SetStep(step);
        auto* d = Instantiate<Deletable>(Prefab::Get(ObstacleTemplates::SubstractorName));
        d->SetStep(step);
        d->SetDeletable(true);
        deletables.push_back(d);
    }
    Engine::RunHeadless(2, 1.f / 60.f);
    for (Movable* m : movables) ASSERT_TRUE(m->UseAd && m->RVIcon->activeSelf());
    movables[0]->Done();
    for (size_t i = 0; i < 4; ++i) {
        const bool stepOne = i < 2;
        EXPECT_EQ(movables[i]->UseAd, !stepOne) << i;
        EXPECT_EQ(movables[i]->RVIcon->activeSelf(), !stepOne) << i;
        EXPECT_EQ(deletables[i]->UseAd, !stepOne) << i;
        EXPECT_EQ(deletables[i]->RVIcon->activeSelf(), !stepOne) << i;
    }
}

// A gate 4 wide in a level 15 wide slides from -5.5 to 5.5, only while its
// step has not begun to pour; one that needs an advert does not move, and
// when no advert can be shown the drag leaves it locked and free to ask again.
TEST_F(InteractiveObstacleTest, MovableGateTravelAndLocks) {
    Interactive(5);
    RemoteConfigLoader::InteractiveObstacleConfig.UseAdForMovable = false;
    BuildScene();
    LevelData data;
    data.Width = 15.f;
    auto* gate = Instantiate<Multiplicator>(Prefab::Get(ObstacleTemplates::MultiplicatorMovableName), Vector3(1.f, -30.f, 0.f));
    gate->Init(4.f, 1.5f, data, false);
    Movable* m = gate->GetComponent<Movable>();
    m->SetStep(0);
    EXPECT_FLOAT_EQ(gate->Size().x, 4.f);
    EXPECT_FLOAT_EQ(m->m_posXMax, 5.5f);
    ASSERT_EQ(m->m_Rails.size(), 2u);
    Engine::RunHeadless(2, 1.f / 60.f);
    EXPECT_TRUE(m->IsInteractive());
    EXPECT_TRUE(m->UIHandle->activeInHierarchy());
    EXPECT_FALSE(m->RVIcon->activeSelf());
    m->OnTranslated(Vector3(100.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(gate->transform()->position().x, 5.5f);
    EXPECT_FLOAT_EQ(m->m_Rails[1]->GetComponent<Transform>()->position().x, 7.5f);
    m->OnTranslated(Vector3(-100.f, 3.f, 0.f));
    EXPECT_FLOAT_EQ(gate->transform()->position().x, -5.5f);
    EXPECT_FLOAT_EQ(gate->transform()->position().y, -30.f);
    game->OnDisableDynamicObstacle.Invoke(0);
    m->OnTranslated(Vector3(2.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(gate->transform()->position().x, -5.5f);
    EXPECT_FALSE(m->UIHandle->activeInHierarchy());

    // Locked: no advert can be shown now, so the drag neither moves it nor
    // leaves it waiting for an advert that never comes.
    m->m_CanBeMoved = true;
    m->UseAd = true;
    m->OnTranslated(Vector3(2.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(gate->transform()->position().x, -5.5f);
    EXPECT_FALSE(m->IsAdPlaying);
}

// Removing a gate: the switch turns on, then the gate is gone.
TEST_F(InteractiveObstacleTest, RemovedGateIsGoneAfterItsSwitch) {
    Interactive(5);
    RemoteConfigLoader::InteractiveObstacleConfig.UseAdForDeletable = false;
    BuildScene();
    auto* d = Instantiate<Deletable>(Prefab::Get(ObstacleTemplates::MultiplicatorName));
    d->SetStep(1);
    d->SetDeletable(true);
    Engine::RunHeadless(2, 1.f / 60.f);
    ASSERT_TRUE(d->IsArmed());
    d->OnDeleteClicked();
    EXPECT_TRUE(d->m_SwitchButton->IsOn());
    EXPECT_TRUE(d->gameObject()->activeSelf());
    Engine::RunHeadless(70, 1.f / 60.f);
    EXPECT_FALSE(d->gameObject()->activeSelf());
    EXPECT_FALSE(d->IsArmed());
}

// With test adverts a locked gate opens through the placeholder: a skipped
// video leaves it locked with its badge, a watched one unlocks it.
TEST_F(InteractiveObstacleTest, ALockedGateOpensThroughTheAdvertAndStaysLockedWhenSkipped) {
    TestAdverts();
    Interactive(5);
    BuildScene();
    LevelData data;
    data.Width = 15.f;
    auto* gate = Instantiate<Multiplicator>(Prefab::Get(ObstacleTemplates::MultiplicatorMovableName), Vector3(0.f, -30.f, 0.f));
    gate->Init(4.f, 1.5f, data, false);
    Movable* m = gate->GetComponent<Movable>();
    m->SetStep(1);
    Engine::RunHeadless(2, 1.f / 60.f);
    ASSERT_TRUE(m->IsInteractive());
    ASSERT_TRUE(m->UseAd);
    EXPECT_TRUE(m->RVIcon->activeSelf());

    std::string why;
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        m->OnTranslated(Vector3(2.f, 0.f, 0.f));
        m->OnTranslated(Vector3(2.f, 0.f, 0.f));  // one advert at a time
        EXPECT_FLOAT_EQ(gate->transform()->position().x, 0.f);
        EXPECT_TRUE(m->IsAdPlaying);
        if (skip) {
            Engine::RunHeadless(1, 1.f / 60.f);  // laid out
            ASSERT_TRUE(UIDriver::WaitUntilReady("TestAdvert/Panel/Skip", 1.f, &why)) << why;
            ASSERT_TRUE(UIDriver::Tap("TestAdvert/Panel/Skip", &why)) << why;
            Engine::RunHeadless(5, 1.f / 60.f);
            EXPECT_FALSE(Tavlor::IsShowingTestAdvert());
        }
        Engine::RunHeadlessUntil([&] { return !m->IsAdPlaying; }, 600, 1.f / 60.f);
        ASSERT_FALSE(m->IsAdPlaying);
        EXPECT_EQ(m->UseAd, skip);
        EXPECT_EQ(m->RVIcon->activeSelf(), skip);
    }
    m->OnTranslated(Vector3(2.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(gate->transform()->position().x, 2.f);
}

// The handle is reached like a finger reaches it: a drag on the gate's touch
// zone slides the gate by as much as the finger moved on the play plane.
TEST_F(InteractiveObstacleTest, ADragOnTheTouchZoneSlidesTheGate) {
    Interactive(5);
    RemoteConfigLoader::InteractiveObstacleConfig.UseAdForMovable = false;
    BuildScene();
    LevelData data;
    data.Width = 15.f;
    // In view of the level camera, which frames the level's top.
    auto* gate = Instantiate<Multiplicator>(Prefab::Get(ObstacleTemplates::MultiplicatorMovableName), Vector3(0.f, -10.f, 0.f));
    gate->Init(4.f, 1.5f, data, false);
    gate->GetComponent<Movable>()->SetStep(0);
    Engine::RunHeadless(2, 1.f / 60.f);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 a = cam->WorldToScreenPoint(Vector3(0.f, -10.f, 0.f));
    const Vector3 b = cam->WorldToScreenPoint(Vector3(2.f, -10.f, 0.f));
    // The UI driver reaches screen canvases only: the finger goes straight.
    ScriptedPointer::Drag(Vector2(a.x, a.y), Vector2(b.x, b.y), 10);
    Engine::RunHeadless(14, 1.f / 60.f);
    EXPECT_NEAR(gate->transform()->position().x, 2.f, 0.05f);
    // The zone is on the touch layer: a press there never starts a pour.
    EXPECT_TRUE(UI::IsPointerOverLayer(Vector2(a.x, a.y), LayerMask::NameToLayer("NoStartArea")));
}
