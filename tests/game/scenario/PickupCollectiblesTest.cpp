// The pickup events' collectibles in a real level: which levels get them,
// one active at most, and only a ball collects.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "game/core/Progression.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/PickupEventsHandler.h"
#include "game/retention/CollectibleController.h"
#include "game/retention/CollectibleView.h"
#include "game/retention/PickupEventsController.h"
#include "game/retention/PickupEventsSettingsModel.h"
#include "LevelHarness.h"

namespace {
// Checks which levels receive pickup collectibles and what a touch does to them. The first test
// asks the placing rule directly with level and rate pairs; the second boots a level per case and
// reads the result through the two helpers here. Both helpers read the controller's current
// instance, so their answers belong to the level booted last, and a missing controller or an empty
// slot counts as nothing active.
int Active() {
    int n = 0;
    if (CollectibleController* registry = CollectibleController::Instance())
        for (const auto& v : registry->Collectibles())
            if (v && v->isEnabled) ++n;
    return n;
}
// Gives -1 when there is no controller, so an expected 0 proves that the registry exists and is
// empty.
int Placed() { return CollectibleController::Instance() ? static_cast<int>(CollectibleController::Instance()->Collectibles().size()) : -1; }
}  // namespace

TEST(PickupCollectiblesTest, PlacingLevelsFollowTheSpawnRateWithoutDividingByZero) {
    struct Case {
        int level, rate;
        bool placing;
    };
    // With rate 2, level 4 places and level 3 does not; rate 0 must answer false, and -1 places on
    // both levels tried, 3 and 1.
    const Case cases[] = {{3, 2, false}, {4, 2, true}, {1, 0, false}, {4, 0, false}, {3, -1, true}, {1, -1, true}, {9, 3, true}};
    for (const Case& c : cases) EXPECT_EQ(PickupEventsHandler::IsPlacingLevel(c.level, c.rate), c.placing) << c.level << " " << c.rate;
}

TEST(PickupCollectiblesTest, ALevelGetsOnePerStepWithRoomAndOneActiveThatOnlyABallCollects) {
    struct Case {
        int level, rate;
        bool placing;
    };
    const Case cases[] = {{3, 2, false}, {4, 2, true}, {4, 0, false}, {3, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " rate " << c.rate);
        // Declared inside the loop, so each case boots its own level, even after the continue
        // below.
        LevelHarness h;
        std::string error;
        ASSERT_TRUE(PickupEventsSettingsModel::Load(Assets::Path("retention/pickup_events.json"), error)) << error;
        LevelHarness::Options o;
        o.beforeStart = [&c] {
            RemoteConfigLoader::GeneralConfig.IsPickupEventsEnabled = true;
            RemoteConfigLoader::GeneralConfig.PickupEventsSpawnRate = c.rate;
            Progression::SetLevel(c.level);
        };
        ASSERT_TRUE(h.Boot(o));
        LevelHarness::RunSeconds(0.5f);
        ASSERT_NE(PickupEventsController::Instance(), nullptr);
        EXPECT_TRUE(PickupEventsController::Instance()->IsEnabled());
        const int steps = static_cast<int>(LevelHarness::Game()->m_LevelStepList.size());
        if (!c.placing) {
            // The event is enabled here too, so the spawn rate alone keeps the level empty.
            EXPECT_EQ(Placed(), 0);
            continue;
        }
        EXPECT_GE(Placed(), 1);
        EXPECT_LE(Placed(), steps);
        // Must stop the test on failure: the search below uses the same filter, so a count of 1
        // guarantees that view is not null.
        ASSERT_EQ(Active(), 1) << "one collectible is active while the event runs";
        CollectibleView* view = nullptr;
        for (const auto& v : CollectibleController::Instance()->Collectibles())
            if (v && v->isEnabled) view = v.get();
        // A touch by something else than a ball leaves it be; a ball takes it.
        GameObject* pin = GameObject::Create("Pin");
        auto* pinCollider = pin->AddComponent<CircleCollider2D>(0.5f);
        // Raises the trigger event by hand, so no physics contact is needed.
        view->TriggerEnter.Invoke(view, pinCollider);
        EXPECT_TRUE(view->isEnabled);
        EXPECT_EQ(PlayerPrefs::GetInt("Ostrel_PickupEvents_collectibleCount", 0), 0);
        // The name is arbitrary because the Ball component, added before the touch, is what should
        // count.
        GameObject* ball = GameObject::Create("AnyName");
        auto* ballCollider = ball->AddComponent<CircleCollider2D>(0.5f);
        ball->AddComponent<Ball>();
        view->TriggerEnter.Invoke(view, ballCollider);
        EXPECT_FALSE(view->isEnabled);
        EXPECT_EQ(PlayerPrefs::GetInt("Ostrel_PickupEvents_collectibleCount", 0), 1);
    }
    PickupEventsSettingsModel::Clear();
}
