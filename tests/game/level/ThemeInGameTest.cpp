// Themes on the real game scene: the level built on menu entry wears the
// theme of its level number, its steps carry their decoration, the final
// bucket takes the wall look, and the zoning cohort swaps the decoration for
// the background plane.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/level/LevelStep.h"
#include "game/level/LevelTemplates.h"
#include "game/level/ShowRandomObject.h"
#include "game/level/ThemeDecor.h"
#include "game/level/ThemeManager.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

GameObject* DecorOf(LevelStep* step) {
    Transform* t = step->transform()->Find("Decor");
    return t ? t->gameObject() : nullptr;
}

TEST(ThemeInGameTest, TheLevelWearsItsThemeAndItsDecoration) {
    LevelHarness h;
    ASSERT_TRUE(h.Boot());
    ThemeManager* themes = ThemeManager::Instance();
    ASSERT_NE(themes, nullptr);
    ASSERT_NE(ThemeManager::m_CurrentTheme, nullptr);
    // Level 1 plays the second theme of the list.
    EXPECT_EQ(ThemeManager::m_CurrentTheme, themes->m_ThemeList[1 % themes->m_ThemeList.size()]);
    const ThemeData& theme = *ThemeManager::m_CurrentTheme;
    EXPECT_EQ(Camera::main()->backgroundColor, theme.m_ColorBackground);
    EXPECT_EQ(LevelTemplates::WallMaterial()->color(), theme.WallMaterial->color());
    EXPECT_FALSE(themes->m_backgroundRenderer->enabled());

    // Every step: its decoration layer, each piece showing one shape of the
    // decoration materials.
    h.Frames(2);
    for (LevelStep* step : h.Game()->m_LevelStepList) {
        GameObject* decor = DecorOf(step);
        ASSERT_NE(decor, nullptr);
        EXPECT_TRUE(decor->activeInHierarchy());
        auto pieces = decor->GetComponentsInChildren<ShowRandomObject>(true);
        EXPECT_EQ(static_cast<int>(pieces.size()), ThemeDecor::kPiecesPerStep);
        for (ShowRandomObject* piece : pieces) {
            int shown = 0;
            for (GameObject* g : piece->m_RandomList) {
                if (!g->activeSelf()) continue;
                ++shown;
                const MaterialPtr& m = g->GetComponent<ShapeRenderer>()->sharedMaterial();
                EXPECT_TRUE(m == themes->m_MatDecor1 || m == themes->m_MatDecor2);
                // Behind the obstacles, in front of the background panel.
                const float z = g->transform()->position().z;
                EXPECT_GT(z, 0.25f);
                EXPECT_LT(z, 0.75f);
            }
            EXPECT_EQ(shown, 1);
        }
    }

    // The final bucket's body takes the walls' look.
    FinalBallBucket* bucket = h.Final();
    Transform* themed = bucket->transform()->Find("Cup/Colliders/ThemedBody");
    Transform* plain = bucket->transform()->Find("Cup/Colliders/Body");
    ASSERT_TRUE(themed && plain);
    EXPECT_TRUE(themed->gameObject()->activeSelf());
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    EXPECT_EQ(themed->GetComponent<ShapeRenderer>()->sharedMaterial(), theme.WallMaterial);
}

TEST(ThemeInGameTest, TheZoningCohortShowsTheBackdropInsteadOfTheDecoration) {
    LevelHarness h;
    LevelHarness::Options options;
    options.beforeStart = [] { Tavlor::SetPlayerCohort("AB_ZoningTheme"); };
    ASSERT_TRUE(h.Boot(options));
    h.Frames(2);
    ThemeManager* themes = ThemeManager::Instance();
    EXPECT_EQ(ThemeManager::m_CurrentTheme, themes->m_zoningThemeList[0]);
    EXPECT_TRUE(themes->m_backgroundRenderer->enabled());
    for (LevelStep* step : h.Game()->m_LevelStepList) {
        ASSERT_NE(DecorOf(step), nullptr);
        EXPECT_FALSE(DecorOf(step)->activeSelf());
    }
    // Another cohort than the bucket's: its own look.
    Transform* plain = h.Final()->transform()->Find("Cup/Colliders/Body");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->gameObject()->activeSelf());
}

}  // namespace
