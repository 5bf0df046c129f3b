/*
 * Remembers a skin unlocked during play and turns it into a two-card prompt on the win screen.
 * Start hides the screen, takes the cards from the settings and listens to the shop; each unlock
 * is then stored, shown or ignored according to the game state and whether the win screen's turn
 * has passed. ShowPrompt picks the two cards, listens for claims while the screen is up and undoes
 * both when its promise resolves. A claim goes to the reward handler.
 */
#include "game/ui/SkinUnlockedManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIDriver.h"
#include "game/config/FeatureManager.h"
#include "game/config/Localization.h"
#include "game/core/GeneralManager.h"
#include "game/core/StarManager.h"
#include "game/retention/ChooseRewardView.h"
#include "game/retention/RewardHandler.h"
#include "game/shop/ShopManager.h"
#include "game/ui/SkinUnlockedPromptSettings.h"
#include "game/ui/SkinUnlockProgress.h"
#include "game/ui/SkinUnlockedScreen.h"

SkinUnlockedManager* SkinUnlockedManager::Create() {
    auto* manager = GameObject::Create("SkinUnlockedManager")->AddComponent<SkinUnlockedManager>();
    manager->skinUnlockedScreen = SkinUnlockedScreen::Create();
    return manager;
}

void SkinUnlockedManager::Start() {
    // Hidden before the flag is tested, so the screen does not stay up when the prompt is off.
    if (skinUnlockedScreen) skinUnlockedScreen->Show(false);
    // Returning here or below leaves the shop without this listener, so its unlocks are not
    // remembered and TryShowPrompt finds nothing to show.
    if (!FeatureManager::IsOn(&FeatureConfiguration::SkinUnlockedPrompt)) return;
    m_Settings = SkinUnlockedPromptSettings::Shipped();
    if (!m_Settings) return;  // refused at load (said once): the prompt stays off
    // The vector is copied, but its cards still point at categories owned by the settings.
    // m_Settings has to be held as long as the cards are used, even if the current settings are
    // replaced or cleared.
    cards = m_Settings->cards;
    rewardHandler = RewardHandler::Instance();
    // The listener goes with this manager (or with the shop, whichever goes first).
    if (ShopManager* shop = ShopManager::Instance()) shop->ItemUnlocked.Add(this, [this](const Item* item) { OnItemUnlocked(item); });
}

bool SkinUnlockedManager::IsShowing() const { return skinUnlockedScreen && skinUnlockedScreen->IsShowing(); }

// Unlocks in states other than Playing and Win are dropped, as are those that arrive on the win
// screen while a prompt is up.
void SkinUnlockedManager::OnItemUnlocked(const Item* item) {
    GeneralManager* general = GeneralManager::Instance();
    if (!general || !item) return;
    if (general->State() == GameState::Playing) {
        _unlockedItem = item;  // the last unlock of the level is the one shown
    } else if (general->State() == GameState::Win && !IsShowing()) {
        // Before the win screen's turn for prompts it waits for that turn.
        if (m_WinTurnPassed) ShowPrompt(item);
        else _unlockedItem = item;
    }
}

void SkinUnlockedManager::TryShowPrompt() {
    // Set even when no skin is remembered, so that a later unlock on the win screen shows at once.
    // Nothing sets it back during this manager's life.
    m_WinTurnPassed = true;
    const Item* item = _unlockedItem;
    // Forgotten before the prompt opens, so a second call cannot show the same skin again.
    _unlockedItem = nullptr;
    if (item && !IsShowing()) ShowPrompt(item);
}

// The names must match the reward types of the cards file, since GetConcreteCardModel compares
// them as text.
std::string SkinUnlockedManager::GetRewardType(ItemType kind) {
    switch (kind) {
        case ItemType::Ball: return "Balls";
        case ItemType::Cup: return "Cups";
        case ItemType::Hand: return "Hands";
    }
    return "Coins";
}

ConcreteCardModel SkinUnlockedManager::GetConcreteCardModel(const std::string& rewardType, int index) const {
    ConcreteCardModel out;
    for (const CardModel& card : cards) {
        if (!card.rewardCategoryType || card.rewardCategoryType->RewardType() != rewardType) continue;
        std::string rewardId;
        // Starts as the card's own category and is passed to Get along with the index. Whatever it
        // holds afterwards is stored with the reward, so a claim is made against that category,
        // while the card type still comes from the card itself.
        const RewardCategoryModel* actual = card.rewardCategoryType;
        // The default skin sits before every reward: its place would be -1.
        out.rewardModel = card.rewardCategoryType->Get(std::max(index, 0), rewardId, actual);
        out.rewardCategoryModel = actual;
        out.cardType = card.cardType;
        return out;
    }
    // No card has this reward type: the caller gets a default-built model.
    return out;
}

ConcreteCardModel SkinUnlockedManager::GetRandomCardModel() const {
    std::vector<std::string> types = {"Balls", "Cups", "Coins"};
    if (FeatureManager::IsOn(&FeatureConfiguration::HandSkins)) types.push_back("Hands");
    const std::string& drawn = types[static_cast<size_t>(Random::Range(0, static_cast<int>(types.size())))];
    // Without a shop there is no next skin to look up, and the draw ends in the first coins
    // reward.
    ShopManager* shop = ShopManager::Instance();
    if (shop && (drawn == "Balls" || drawn == "Cups")) {
        // With no skin of the kind left the bonus is coins.
        if (const Item* next = shop->NextItemToUnlock(drawn == "Balls" ? ItemType::Ball : ItemType::Cup))
            return GetConcreteCardModel(drawn, shop->GetOrder(next) - 1);
    }
    return GetConcreteCardModel("Coins", 0);
}

void SkinUnlockedManager::ShowPrompt(const Item* item) {
    ShopManager* shop = ShopManager::Instance();
    // Refusing while a prompt is up also keeps OnClaimReward from being added a second time for
    // the same showing.
    if (!item || !shop || !skinUnlockedScreen || IsShowing()) return;
    // The first card is the unlocked skin's own reward. Reward lists start from the second skin of
    // a kind, hence the minus one: order 3 reads index 2, and order 0 gives -1, which is raised to
    // 0.
    const ConcreteCardModel first = GetConcreteCardModel(GetRewardType(item->ItemType), shop->GetOrder(item) - 1);
    const ConcreteCardModel second = GetRandomCardModel();
    StarManager* stars = StarManager::Instance();
    const std::string progress =
        Localization::GetTranslation("SkinPrompt.Progress", stars ? stars->CumulatedStars() : 0, shop->GetPrice(item));
    Debug::Log("Unlocked-skin prompt: " + item->ID + " (" + progress + ")");
    skinUnlockedScreen->Setup(progress, {first, second});
    ChooseRewardView* view = skinUnlockedScreen->chooseRewardView.get();
    // Added for each showing and removed when it ends; left in place, the listeners would pile up
    // and one claim would be handled several times.
    if (view) view->ClaimReward.Add(this, &SkinUnlockedManager::OnClaimReward);
    // The promise can resolve after this manager is gone, so the callback goes through a Ref and
    // stops if it is null.
    Ref<SkinUnlockedManager> self(this);
    skinUnlockedScreen->Show(true).Then([self] {
        SkinUnlockedManager* manager = self.get();
        if (!manager || !manager->skinUnlockedScreen) return;
        if (ChooseRewardView* v = manager->skinUnlockedScreen->chooseRewardView.get())
            v->ClaimReward.Remove(manager, &SkinUnlockedManager::OnClaimReward);
        manager->skinUnlockedScreen->Show(false);
    });
}

void SkinUnlockedManager::OnClaimReward(const ConcreteCardModel& card, bool /*isFreeReward*/) {
    // Fetched again here in case no handler existed when Start ran.
    if (!rewardHandler) rewardHandler = RewardHandler::Instance();
    if (rewardHandler && card.rewardCategoryModel) rewardHandler->UnlockReward(*card.rewardCategoryModel, card.rewardModel);
}

void SkinUnlockedManager::RegisterGallery() {
    // A cup and a ball (15 stars each) reached in the level: the prompt for the last of them.
    GalleryRegistry::Register("SkinUnlockedScreen", {{"", [](std::string& error) {
                                                          // Starting from 14 leaves the player one star short
                                                          // of the 15-star skins, so the level's stars unlock
                                                          // them during play.
                                                          if (!SkinUnlockProgress::GalleryWin(14, true, error)) return false;
                                                          const std::string card = std::string(SkinUnlockedScreen::kViewPath) + "/" +
                                                                                   ChooseRewardView::kCardsPath + "/Card0/Rotation/Shake/Back";
                                                          // GalleryWin can return as soon as the screen object
                                                          // is found, so the first card still has to be waited
                                                          // for.
                                                          return UIDriver::WaitUntilReady(card, 5.f, &error);
                                                      }}});
}
