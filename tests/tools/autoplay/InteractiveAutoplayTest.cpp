// Thirty levels of the built-in player with the interactive gates, the pit
// stops and the mystery walls on, and no advert to be had: no gate can be
// slid, the delete switches stand only on the gates the generator picked
// (and work without an advert), and no pit stop opens.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/gameplay/obstacles/Deletable.h"
#include "game/gameplay/obstacles/Movable.h"
#include "game/gameplay/obstacles/PitStopController.h"
#include "game/gameplay/obstacles/PitStopStartPoint.h"
#include "game/gameplay/obstacles/Switch.h"
#include "tools/autoplay/AutoplayRunner.h"

TEST(InteractiveAutoplay, ThirtyLevelsWithoutAdvertsLeaveEveryInteractiveMechanicClosed) {
    RemoteConfigLoader::ResetToDefaults();
    InteractiveObstacleConfig& interactive = RemoteConfigLoader::InteractiveObstacleConfig;
    interactive.IsEnabled = true;
    interactive.MovableRatio = 0.5f;
    interactive.MaxNumberDeletable = 2;
    RemoteConfigLoader::PitStopConfig.Enabled = true;
    RemoteConfigLoader::PitStopConfig.ShowOnSecond = true;
    RemoteConfigLoader::MysteryPrize.Enabled = true;

    AutoplayOptions options;
    options.seed = 7;
    int movables = 0, switches = 0, pits = 0, finished = 0;
    bool removedOne = false;
    auto check = [&] {
        Engine::RunHeadless(2, 1.f / 60.f);
        for (Movable* m : FindObjectsOfType<Movable>()) {
            ++movables;
            EXPECT_FALSE(m->IsInteractive());
            EXPECT_FALSE(m->UIHandle->activeInHierarchy());
        }
        const bool open = interactive.IsEnabledAndGameCountIsEnough();
        for (Deletable* d : FindObjectsOfType<Deletable>()) {
            const bool shown = d->m_SwitchButton->gameObject()->activeInHierarchy();
            EXPECT_EQ(shown, open && d->IsDeletable());
            EXPECT_FALSE(d->UseAd);
            EXPECT_FALSE(d->RVIcon->activeInHierarchy());
            if (!shown) continue;
            ++switches;
            // Without an advert the switch removes the gate at once.
            if (!removedOne) {
                d->OnDeleteClicked();
                EXPECT_TRUE(d->IsRemoving());
                removedOne = true;
            }
        }
        for (PitStopController* p : FindObjectsOfType<PitStopController>()) {
            ++pits;
            EXPECT_FALSE(p->_startPoint->addShown);
        }
    };
    options.atLevelEnd = [&](const LevelRunResult& r) {
        finished += r.finished ? 1 : 0;
        for (PitStopController* p : FindObjectsOfType<PitStopController>()) {
            EXPECT_FALSE(p->_startPoint->addShown) << "level " << r.level;
            EXPECT_EQ(p->BallsInPipe(), 0);
        }
    };
    AutoplayRunner runner(options);
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    for (int i = 0; i < 30; ++i) {
        check();
        runner.PlayLevel();
    }
    EXPECT_EQ(finished, 30);
    EXPECT_GT(movables, 0);
    EXPECT_GT(switches, 0);
    EXPECT_GT(pits, 0);
    EXPECT_TRUE(removedOne);
    EXPECT_FALSE(PlayerPrefs::HasKey("Used_PitStop"));
    RemoteConfigLoader::ResetToDefaults();
}
