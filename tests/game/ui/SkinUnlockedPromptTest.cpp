// The unlocked-skin prompt: its cards file checked at load, the cards it
// deals (the random bonus's shares, no skin of the drawn kind left), and on
// the real win screen a skin unlocked while playing shown in the prompts'
// turn, one unlocked on the win screen before that turn waiting for it and
// one after it shown at once.
#include "tests/game/ui/GameView.h"

#include <map>

#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Assets.h"
#include "game/config/FeatureManager.h"
#include "game/core/StarManager.h"
#include "game/retention/ChooseRewardView.h"
#include "game/shop/ShopManager.h"
#include "game/ui/SkinUnlockedManager.h"
#include "game/ui/SkinUnlockedPromptSettings.h"
#include "game/ui/SkinUnlockedScreen.h"
#include "game/ui/WinView.h"

namespace {
using namespace game_view;

// Reads the whole file in one go through the stream buffer. A file that cannot be opened gives an
// empty string without an error here, so the asserts of the caller are what notice it.
std::string ShippedPromptText() {
    std::ifstream in(SkinUnlockedPromptSettings::DefaultPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SkinPromptFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The prompt's loader checks each named skin against the shop catalogue (a ball given as a
        // hand reward is refused), so a catalogue must be in place first. It is loaded only when
        // there is none, and TearDown leaves it loaded, clearing the prompt settings alone.
        if (!ShopCatalogue::Current()) {
            ASSERT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
        }
    }
    void TearDown() override { SkinUnlockedPromptSettings::Clear(); }
};

TEST_F(SkinPromptFile, TheShippedFileIsAcceptedAndABrokenOneIsRefusedNamingTheField) {
    std::string error;
    ASSERT_TRUE(SkinUnlockedPromptSettings::LoadFromText(ShippedPromptText(), "prompt.json", error)) << error;
    ASSERT_NE(SkinUnlockedPromptSettings::Current(), nullptr);
    EXPECT_EQ(SkinUnlockedPromptSettings::Current()->cards.size(), 4u);
    struct Case {
        std::string from, to, says;
    };
    // Each case swaps the first match of `from` in the shipped text, so these strings must follow
    // the file's spelling and spacing exactly. The case for `cards` stays valid JSON by moving the
    // old list under the key "x", which leaves the wrong type as its only error; the last one
    // breaks the opening bracket, so parsing itself fails.
    const Case cases[] = {
        {R"({"cardType": "Gold", "category": "hands"},)", "", "cards hold no card of reward type \"Hands\""},
        {R"({"skin": "hand_glove"})", R"({"skin": "ball_cherry"})", "categories[hands].rewards[0].skin \"ball_cherry\" is a Ball skin"},
        {R"("useWhenFinished": "coins",)", R"("useWhenFinished": "gold",)", "\"gold\" is not a category of the file"},
        {R"({"coins": 100})", R"({"coins": -5})", "categories[coins].rewards[0] must be"},
        {R"("cards": [)", R"("cards": 7, "x": [)", "cards must be a list of cards"},
        {"{", "[", "not JSON"},
    };
    // Kept to compare by identity: a refused load must leave the very same settings object
    // current, not an equal one built again.
    const auto before = SkinUnlockedPromptSettings::Current();
    for (const Case& c : cases) {
        // A fresh copy for every case, so that one breakage never adds to the next.
        std::string text = ShippedPromptText();
        const size_t at = text.find(c.from);
        // Editing the shipped file can make a case's text vanish. This stops the test there, where
        // replacing nothing would have let a good file load.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        error.clear();
        EXPECT_FALSE(SkinUnlockedPromptSettings::LoadFromText(text, "prompt.json", error)) << c.says;
        EXPECT_NE(error.find("prompt.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(SkinUnlockedPromptSettings::Current(), before) << "a refused file changes nothing";
    }
}

// The game with the shop and the prompt on.
class SkinPrompt : public ::testing::Test {
protected:
    // The game goes down first, so that the settings are cleared with no prompt running on them.
    void TearDown() override {
        h.Shutdown();
        SkinUnlockedPromptSettings::Clear();
    }
    // Boots with 19 stars, one short of the 20 that the next cup and ball cost, so a single star
    // credited in Win decides whether anything unlocks. Gives null when the boot fails, which
    // callers must assert on.
    SkinUnlockedManager* BootPrompt(bool handSkins = false) {
        if (!Boot(h, 5, [handSkins] {
                RemoteConfigLoader::DrawerShopConfig.Enabled = true;
                RemoteConfigLoader::DrawerShopConfig.HandSkinsEnabled = handSkins;
                RemoteConfigLoader::GeneralConfig.IsSkinUnlockedPromptEnabled = true;
                PlayerPrefs::SetInt("cumulatedstars", 19);
            }))
            return nullptr;
        h.Frames(3);
        return SkinUnlockedManager::Instance();
    }
    // Starts the level, credits stars as play does, then wins it.
    WinView* Win(int starsAfter) {
        // Null comes back from whichever step fails: the game not reaching its first step, play
        // not being pressed, or the win screen not showing within 3 s.
        if (!h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f) || !h.PressPlay()) return nullptr;
        h.Release();
        GameManager* game = h.Game();
        // The level's count and the total must agree: for starsAfter 20 the level began with 19
        // and collected 1.
        game->m_NbrStarsCollectedBeforeLevel = 19;
        game->m_NbrStarsCollected = starsAfter - 19;
        // The credit comes before GameWin, so the skins it pays for unlock while playing and not
        // on the win screen. With 19 the store is left alone and nothing unlocks.
        if (starsAfter != 19) StarManager::Instance()->SetCumulatedStars(starsAfter);
        game->m_ScoreBuffer = 130;
        game->GameWin();
        WinView* view = WinView::Instance();
        return view && h.RunUntil([&] { return view->IsShown(); }, 3.f) ? view : nullptr;
    }
    // The tappable back lies below the card's rotating and shaking parents. Cards count from 0.
    static std::string CardPath(int i) {
        return std::string(SkinUnlockedScreen::kViewPath) + "/" + ChooseRewardView::kCardsPath + "/Card" + std::to_string(i) +
               "/Rotation/Shake/Back";
    }
    LevelHarness h;
};

TEST_F(SkinPrompt, ASkinUnlockedWhilePlayingIsOfferedInThePromptsTurnAndTheFreeCardIsTurned) {
    SkinUnlockedManager* prompt = BootPrompt();
    ASSERT_NE(prompt, nullptr);
    WinView* view = Win(20);  // cup_bucket, then ball_ocean (20 stars each) unlock
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return prompt->IsShowing(); }, 20.f)) << "the win screen's prompts turn";
    // Showing uses up the remembered unlock, so the same skin cannot open the prompt a second
    // time.
    EXPECT_FALSE(prompt->CanShow()) << "forgotten once shown";
    EXPECT_FALSE(view->IsSequenceDone()) << "the sequence waits for the prompt";
    SkinUnlockedScreen* screen = prompt->skinUnlockedScreen;
    EXPECT_EQ(screen->progress->text, "20/20");
    EXPECT_EQ(screen->stars->text, "20");
    // Two skins unlocked but only one gets a card: the later unlock replaces the earlier, so the
    // front card is the ball and not the cup.
    ASSERT_EQ(screen->chooseRewardView->cardContents.size(), 2u);
    EXPECT_EQ(screen->chooseRewardView->cardContents.front().rewardModel.stringData, "ball_ocean") << "the last unlock of the level";
    std::string why;
    // Cards and the OK button are not ready at once, so each is waited for before its tap. `why`
    // carries the driver's reason into the failure message.
    ASSERT_TRUE(UIDriver::WaitUntilReady(CardPath(0), 5.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap(CardPath(0), &why)) << why;
    const std::string ok = std::string(SkinUnlockedScreen::kViewPath) + "/" + ChooseRewardView::kOkPath;
    ASSERT_TRUE(UIDriver::WaitUntilReady(ok, 8.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap(ok, &why)) << why;
    ASSERT_TRUE(h.RunUntil([&] { return !prompt->IsShowing(); }, 3.f));
    EXPECT_TRUE(h.RunUntil([&] { return view->IsSequenceDone(); }, 10.f)) << "the win screen goes on";
}

TEST_F(SkinPrompt, AnUnlockOnTheWinScreenWaitsForThePromptsTurnAndAfterItShowsAtOnce) {
    SkinUnlockedManager* prompt = BootPrompt();
    ASSERT_NE(prompt, nullptr);
    WinView* view = Win(19);  // nothing unlocked while playing
    ASSERT_NE(view, nullptr);
    ShopManager* shop = ShopManager::Instance();
    // Hand skins are switched off in this boot, yet unlocking one directly still raises the
    // prompt: the switch governs what the bonus draws, as the last test shows.
    shop->UnlockItem(shop->GetItem("hand_glove"));  // a reward on the win screen, before the prompts' turn
    EXPECT_TRUE(prompt->CanShow());
    EXPECT_FALSE(prompt->IsShowing()) << "it waits for its turn";
    ASSERT_TRUE(h.RunUntil([&] { return prompt->IsShowing(); }, 20.f));
    EXPECT_EQ(prompt->skinUnlockedScreen->chooseRewardView->cardContents.front().rewardModel.stringData, "hand_glove");
    // Closes the screen directly, without a card being turned.
    prompt->skinUnlockedScreen->OnClose();
    // The wait matters: were the first prompt still up, the check after the next unlock would pass
    // without proving anything.
    ASSERT_TRUE(h.RunUntil([&] { return !prompt->IsShowing(); }, 3.f));
    shop->UnlockItem(shop->GetItem("hand_robot"));  // after the turn: at once
    // No frame runs between the unlock and this check, so the prompt must open inside UnlockItem
    // itself.
    EXPECT_TRUE(prompt->IsShowing());
    EXPECT_FALSE(prompt->CanShow());
}

TEST_F(SkinPrompt, TheBonusCardIsDrawnAlikeAmongItsKindsAndIsCoinsWhenNoSkinOfTheKindIsLeft) {
    for (bool hands : {false, true}) {
        SCOPED_TRACE(hands ? "HandSkins on" : "HandSkins off");
        SkinUnlockedManager* prompt = BootPrompt(hands);
        ASSERT_NE(prompt, nullptr);
        std::map<std::string, int> drawn;
        // With 4000 draws the standard deviation of a share is under 0.008, so the 0.03 allowed
        // below is close to four of them or more.
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            const ConcreteCardModel card = prompt->GetRandomCardModel();
            ASSERT_NE(card.rewardCategoryModel, nullptr);
            ++drawn[card.rewardCategoryModel->rewardType];
        }
        // "Hands" is drawn like the others but gives the first coins reward.
        const double skin = hands ? 0.25 : 1.0 / 3.0;
        // Hands off leaves three kinds at 1/3 each. Hands on makes four at 0.25, and since a drawn
        // "Hands" pays coins, coins get 1 - 2 x 0.25 = 0.5.
        EXPECT_NEAR(drawn["Balls"] / double(n), skin, 0.03);
        EXPECT_NEAR(drawn["Cups"] / double(n), skin, 0.03);
        EXPECT_NEAR(drawn["Coins"] / double(n), 1.0 - 2 * skin, 0.03);
        EXPECT_EQ(drawn["Hands"], 0);
        // Each pass needs its own boot, because the hand skins switch is set while booting.
        h.Shutdown();
    }
    SkinUnlockedManager* prompt = BootPrompt();
    ASSERT_NE(prompt, nullptr);
    ShopManager* shop = ShopManager::Instance();
    // Writes the stored unlock flags directly. Going through UnlockItem would raise the prompt for
    // each cup.
    for (const Item* cup : *shop->GetAllOfType(ItemType::Cup)) PlayerPrefs::SetInt("Unlocked_" + cup->ID, 1);
    // Cups had a share of 1/3, so 300 draws without one cannot be put down to luck.
    for (int i = 0; i < 300; ++i) EXPECT_NE(prompt->GetRandomCardModel().rewardCategoryModel->rewardType, "Cups");
    // The skin card of the next ball: the reward one place before its catalogue position.
    const Item* next = shop->NextItemToUnlock(ItemType::Ball);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(prompt->GetConcreteCardModel("Balls", shop->GetOrder(next) - 1).rewardModel.stringData, next->ID);
    EXPECT_EQ(prompt->GetConcreteCardModel("Balls", -1).rewardModel.stringData, "ball_cherry") << "below 0 is the first";
}
}  // namespace
