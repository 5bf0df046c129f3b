// The floating reward bubble: when it is offered, what a video earns, how
// it drifts, and its settings file.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Assets.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/CoreHooks.h"
#include "game/core/Progression.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/FloatingRewardBubble.h"
#include "game/retention/FloatingRewardBubbleSettings.h"
#include "game/retention/RandomRewardBubbleController.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopManager.h"

namespace {
// Plays the bubble's life in headless frames: a stored level and the menu phase decide whether it
// is offered, a tap opens a test advert, and the advert's end decides whether the skin is given.
// The phase hook moves the controller between menu and play, and two preference keys carry the
// offer's state and the level of the last one. Further tests follow the drift frame by frame and
// feed broken texts to the settings reader. Test adverts have to be switched on after the setup,
// which resets the advert layer, and before the menu is entered.
const char* const kActive = RandomRewardBubbleController::kIsActiveKey;
const char* const kLast = RandomRewardBubbleController::kLastAppearLevelKey;

class RewardBubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        std::string error;
        // Clean leaves the skin catalogue loaded, so it is read once and then reused by the tests
        // that follow.
        if (!ShopCatalogue::Current()) {
            ASSERT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
        }
        RemoteConfigLoader::BubbleRewardConfig.IsEnabled = true;
    }
    void TearDown() override { Clean(); }
    static void Clean() {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
        CoreHooks::Reset();
    }
    static void TestAdverts(bool on) {
        PublisherSettings s = Tavlor::Settings();
        s.TestAds = on;
        Tavlor::SetSettings(s);
    }
    // A game scene's managers and the run's controller, then the menu.
    static RandomRewardBubbleController* Menu(int storedLevel) {
        Progression::SetLevel(storedLevel);
        // The managers are made only when absent, because a test may have created the shop earlier
        // to unlock skins in it.
        if (!FeatureManager::Instance()) GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
        if (!ShopManager::Instance()) GameObject::Create("ShopManager")->AddComponent<ShopManager>();
        RandomRewardBubbleController* c = RandomRewardBubbleController::Create();
        if (CoreHooks::RewardBubblePhase) CoreHooks::RewardBubblePhase(GameState::Menu);
        Engine::RunHeadless(80);  // the bounce-in
        return c;
    }
    // Checks every link of the chain, so a controller that never made a bubble counts as not shown
    // instead of crashing the test.
    static bool Shown() {
        RandomRewardBubbleController* c = RandomRewardBubbleController::Instance();
        return c && c->floatingRewardBubble && c->floatingRewardBubble->IsShown();
    }
    // Taps the bubble and sees the advert out, either skipped or to its end. The ASSERT macros
    // leave only this helper, so the calling test goes on after a failure.
    static void WatchVideo(bool toTheEnd) {
        std::string why;
        ASSERT_TRUE(UIDriver::Tap(RandomRewardBubbleController::kBubblePath, &why)) << why;
        Engine::RunHeadless(3);
        ASSERT_TRUE(Tavlor::IsShowingTestAdvert());
        if (!toTheEnd) {
            ASSERT_TRUE(UIDriver::Tap("TestAdvert/Panel/Skip", &why)) << why;
        }
        Engine::RunHeadlessUntil([] { return !Tavlor::IsShowingTestAdvert(); }, 600);
        // A few frames more, so that the result of the advert has reached the bubble before the
        // caller looks.
        Engine::RunHeadless(3);
    }
};
}  // namespace

TEST_F(RewardBubbleTest, TheBubbleIsOfferedFromItsLevelWhileAVideoAndASkinAreThere) {
    struct Case {
        const char* name;
        int storedLevel;
        bool testAds;
        bool ownEverything;
        bool shown;
        // Kept apart from shown: with no advert the offer is active (1) but stays hidden, whereas
        // a level too low or a full collection leaves it at 0.
        int active;  // "RandomRewardBubbleIsActive" after the menu
    };
    const Case cases[] = {
        {"stored level 7", 7, true, false, false, 0},
        {"stored level 8", 8, true, false, true, 1},
        {"no advert", 8, false, false, false, 1},
        {"every skin owned", 30, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        SetUp();
        TestAdverts(c.testAds);
        // The shop has to exist and be emptied of offers before Menu runs, as that is when the
        // controller decides. Level 30 is high enough that only the lack of a skin can stop the
        // bubble.
        if (c.ownEverything) {
            GameObject::Create("ShopManager")->AddComponent<ShopManager>();
            for (const Item* item : ShopManager::Instance()->Items()) ShopManager::Instance()->UnlockItem(item);
        }
        Menu(c.storedLevel);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(PlayerPrefs::GetInt(kActive, 0), c.active);
        // Play hides it.
        CoreHooks::RewardBubblePhase(GameState::Playing);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(RewardBubbleTest, AnEarnedVideoGivesTheSkinAtOnceAndTheNextOfferWaitsElevenLevels) {
    TestAdverts(true);
    RandomRewardBubbleController* controller = Menu(8);
    ASSERT_TRUE(Shown());
    // Taken before any video, so that the later checks ask about the very skin that was on offer.
    const Item* offered = controller->floatingRewardBubble->itemToUnlock;
    ASSERT_NE(offered, nullptr);

    // A skipped video gives nothing and the bubble drifts on.
    WatchVideo(false);
    EXPECT_FALSE(ShopManager::Instance()->IsUnlocked(offered));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(controller->floatingRewardBubble->isMoving);
    // A skipped video must not start the wait for the next offer, so no level is recorded.
    EXPECT_FALSE(PlayerPrefs::HasKey(kLast));

    // A video to its end: the skin is owned and worn from the callback on,
    // even when play starts during the pop.
    WatchVideo(true);
    EXPECT_TRUE(ShopManager::Instance()->IsUnlocked(offered));
    EXPECT_EQ(ShopManager::Instance()->CurrentlySelected(offered->ItemType), offered);
    // The level is kept one higher than the stored one: stored level 8 is recorded as 9.
    EXPECT_EQ(PlayerPrefs::GetInt(kLast, 0), 9);
    CoreHooks::RewardBubblePhase(GameState::Playing);
    Engine::RunHeadless(60);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(ShopManager::Instance()->IsUnlocked(offered));

    // The next offer comes at stored level 19 (19 + 1 - 9 = 11).
    for (int level : {9, 18, 19}) {
        CoreHooks::RewardBubblePhase(GameState::Playing);
        Progression::SetLevel(level);
        CoreHooks::RewardBubblePhase(GameState::Menu);
        Engine::RunHeadless(80);
        EXPECT_EQ(Shown(), level == 19) << "stored level " << level;
    }
}

TEST_F(RewardBubbleTest, TheDriftStaysInsideItsBoundsAndTurnsOncePerExit) {
    TestAdverts(true);
    RandomRewardBubbleController* controller = Menu(8);
    FloatingRewardBubble* bubble = controller->floatingRewardBubble;
    ASSERT_TRUE(Shown());
    const Vector2 b = bubble->bounds->anchoredPosition(), size = bubble->bounds->sizeDelta();
    float worstOut = 0.f;
    int exits = 0, turnsOutside = 0;
    bool wasInside = true;
    Vector2 heading = bubble->direction;
    // One frame per step, since a larger step could hide a brief exit or a turn made and undone in
    // between.
    for (int frame = 0; frame < 10000; ++frame) {
        Engine::RunHeadless(1);
        const Vector2 p = bubble->rectTransform->anchoredPosition();
        // Measures how far the centre lies past the inner edge, which is half the bounds less the
        // radius. With a width of 900 and a radius of 150 that edge is 300 from the middle, so a
        // centre at 340 counts as 40. Positions further in give negative values, which the
        // starting 0 hides.
        worstOut = std::max({worstOut, std::fabs(p.x - b.x) - (size.x * 0.5f - bubble->radius),
                             std::fabs(p.y - b.y) - (size.y * 0.5f - bubble->radius)});
        const bool inside = bubble->IsInsideBounds();
        // Counts the step from inside to outside, so several frames spent outside in a row are one
        // exit.
        if (!inside && wasInside) ++exits;
        const bool turned = bubble->direction.x != heading.x || bubble->direction.y != heading.y;
        // Turns made inside are not counted. A bubble that changed direction on every frame spent
        // outside, trembling at the edge, would push this count above the exits.
        if (!inside && turned) ++turnsOutside;
        heading = bubble->direction;
        wasInside = inside;
    }
    // Without an exit the two checks below would pass without having tested anything.
    EXPECT_GT(exits, 0) << "the drift reached the edge at least once";
    // Past the inner edge by less than its radius: the whole bubble stays
    // inside the bounds' rectangle.
    EXPECT_LT(worstOut, bubble->radius);
    EXPECT_LE(turnsOutside, exits) << "it turned on more frames than it left the bounds";
}

TEST(RewardBubbleSettingsTest, TheShippedFileReadsAndABrokenOneNamesItsField) {
    // Drops settings that an earlier test may have left, so Shared has to supply them anew.
    FloatingRewardBubbleSettings::Clear();
    ASSERT_NE(FloatingRewardBubbleSettings::Shared(), nullptr);
    struct Case {
        const char* text;
        const char* named;
    };
    // Each text breaks one rule. In the third, a radius of 400 needs 800 across, which fits the
    // width of 900 but not the height of 700, and the message names both sides. The second message
    // also quotes the offending value, 5 against a maximum of 4.
    const Case cases[] = {
        {R"({"speed": 0, "minMovingDuration": 2, "maxMovingDuration": 4, "wobbleInterval": 3, "radius": 150,
             "bounds": {"x": 0, "y": 0, "width": 900, "height": 700}})", "speed"},
        {R"({"speed": 150, "minMovingDuration": 5, "maxMovingDuration": 4, "wobbleInterval": 3, "radius": 150,
             "bounds": {"x": 0, "y": 0, "width": 900, "height": 700}})", "minMovingDuration (5)"},
        {R"({"speed": 150, "minMovingDuration": 2, "maxMovingDuration": 4, "wobbleInterval": 3, "radius": 400,
             "bounds": {"x": 0, "y": 0, "width": 900, "height": 700}})", "bounds.width and bounds.height"},
        {R"({"speed": 150, "minMovingDuration": 2, "maxMovingDuration": 4, "wobbleInterval": 3, "radius": 150})", "bounds"},
        {R"({"speed": 150, "minMovingDuration": 2, "maxMovingDuration": 4, "wobbleInterval": 3, "radius": 150,
             "bounds": {"x": 0, "y": 0, "width": 900}})", "bounds.height is missing"},
    };
    for (const Case& c : cases) {
        // A new object for each row, so values read from the previous text cannot stand in for a
        // missing field.
        FloatingRewardBubbleSettings s;
        std::string error;
        EXPECT_FALSE(FloatingRewardBubbleSettings::LoadFromText(c.text, "floating_bubble.json", s, error)) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find("floating_bubble.json"), std::string::npos) << error;
    }
}
