/*
 * Loads the free gift data and, on gift levels, offers one drawn card on the gift screen. The
 * static loaders publish a checked FreeGiftData; Awake copies its levels and cards into the
 * component, so the data has to be loaded before then. TryShow tests the conditions, draws a card,
 * opens the screen and listens for the claim, which OnClaimReward passes on to the RewardHandler.
 * DrawCard falls back to coins when the kind it picked has no skin or no card to offer.
 */
#include "game/retention/FreeGiftManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/FeatureManager.h"
#include "game/config/JsonText.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/FreeGiftScreen.h"
#include "game/retention/RewardDataReader.h"
#include "game/retention/RewardHandler.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopManager.h"

using json = nlohmann::json;

namespace {
std::shared_ptr<const FreeGiftData> g_Current;

// The character goes in as unsigned char because std::tolower is undefined for negative values,
// which a plain char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

bool FreeGiftManager::Load(const std::string& path, std::string& error) {
    // Cleared before the read, so an unreadable file doesn't leave the previous gift in place.
    g_Current.reset();
    std::string text;
    if (!JsonText::ReadFile(path, "Free gift", text, error)) return false;
    return LoadFromText(text, path, error);
}

bool FreeGiftManager::LoadFromText(const std::string& text, const std::string& path, std::string& error) {
    g_Current.reset();
    auto fail = [&](const std::string& where, const std::string& what) {
        error = "Free gift \"" + path + "\": " + (where.empty() ? "" : where + " ") + what;
        return false;
    };
    json root;
    std::string at, why;
    if (!JsonText::ParseObject(text, {"levels", "categories", "cards"}, "the free gift", root, at, why)) return fail(at, why);
    auto data = std::make_shared<FreeGiftData>();
    const json& levels = root["levels"];
    // An empty list is accepted and means that no level is a gift level.
    if (!levels.is_array() || levels.size() > 1000) return fail("levels", "must be a list of at most 1000 level numbers");
    for (size_t i = 0; i < levels.size(); ++i) {
        // The type test comes first because get<long long> throws on a string. The wide type lets
        // 5000000000 be refused as out of range instead of being cut down to an int.
        if (!levels[i].is_number_integer() || levels[i].get<long long>() < 0 || levels[i].get<long long>() > 100000)
            return fail("levels[" + std::to_string(i) + "]", "must be a whole number from 0 to 100000 (0: no gift level)");
        data->levels.push_back(levels[i].get<int>());
    }
    std::string where, problem;
    if (!RewardDataReader::ReadCategories(root["categories"], data->categories, where, problem)) return fail(where, problem);
    // The Balls and Cups lists follow the shop from its second skin: the gift
    // offers the one at (place of the next skin to unlock) - 1.
    auto catalogue = ShopCatalogue::Current();
    // For a shop list a, b, c, reward 0 must be b and reward 1 must be c. Only the listed rewards
    // are compared, so a category that stops short of the shop's end passes.
    for (const auto& category : data->categories) {
        const std::string type = Lower(category->rewardType);
        // With no catalogue loaded there is nothing to compare with and the category is taken as
        // written.
        if ((type != "balls" && type != "cups") || !catalogue || catalogue->Configurations.empty()) continue;
        const auto& shopList = type == "balls" ? catalogue->Configurations[0].Balls : catalogue->Configurations[0].Cups;
        for (size_t r = 0; r < category->rewards.size(); ++r) {
            // The bound keeps a list longer than the shop's from reading past its end.
            const std::string expected = r + 1 < shopList.size() ? shopList[r + 1]->ID : std::string();
            if (category->rewards[r].stringData != expected)
                return fail("categories[" + category->name + "].rewards[" + std::to_string(r) + "].skin",
                            "must be \"" + expected + "\", the shop's skin at place " + std::to_string(r + 2) +
                                " (the list follows the shop from its second skin)");
        }
    }
    const json& cards = root["cards"];
    if (!cards.is_array()) return fail("cards", "must be a list of cards");
    for (size_t i = 0; i < cards.size(); ++i) {
        CardModel card;
        std::string at = "cards[" + std::to_string(i) + "]";
        if (!RewardDataReader::ReadCard(cards[i], data->categories, card, at, problem)) return fail(at, problem);
        data->cards.push_back(card);
    }
    // DrawCard can settle on any of these three, and Coins is also its last resort. The type is
    // compared letter for letter, as Template does when it looks the card up.
    for (const char* type : {"Balls", "Cups", "Coins"}) {
        bool found = false;
        for (const CardModel& card : data->cards)
            if (card.rewardCategoryType && card.rewardCategoryType->rewardType == type) found = true;
        if (!found) return fail("cards", std::string("must hold a card whose category gives ") + type);
    }
    g_Current = std::move(data);
    return true;
}

std::shared_ptr<const FreeGiftData> FreeGiftManager::Current() { return g_Current; }
void FreeGiftManager::Clear() { g_Current.reset(); }

void FreeGiftManager::Awake() {
    // The cards copied below point into the categories of this data, so the component keeps its
    // own share of it; a later Load or Clear then can't free them.
    if (!m_Data) m_Data = g_Current;
    // Copies only when both lists are empty, so values set beforehand are neither overwritten nor
    // mixed with the file's.
    if (m_Data && levels.empty() && cards.empty()) {
        levels = m_Data->levels;
        cards = m_Data->cards;
    }
}

// Listed levels count, and after them the multiples of the last entry: with 3, 7, 10 the gift
// comes at 3, 7, 10, 20, 30, but not at 14. The last entry is the one in final place, not the
// largest. The test for > 0 avoids a division by zero, so a final 0 switches the repeating off.
bool FreeGiftManager::IsGiftLevel(int level) const {
    if (std::find(levels.begin(), levels.end(), level) != levels.end()) return true;
    return !levels.empty() && levels.back() > 0 && level % levels.back() == 0;
}

// The first card of the type wins. The pointer leads into `cards` and holds only while that list
// is unchanged.
const CardModel* FreeGiftManager::Template(const std::string& rewardType) const {
    for (const CardModel& card : cards)
        if (card.rewardCategoryType && card.rewardCategoryType->rewardType == rewardType) return &card;
    return nullptr;
}

ConcreteCardModel FreeGiftManager::DrawCard() {
    std::vector<std::string> candidates = {"Balls", "Cups", "Coins"};
    if (FeatureManager::IsOn(&FeatureConfiguration::HandSkins)) candidates.push_back("Hands");
    std::string pick = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    int index = 0;
    if (pick == "Balls" || pick == "Cups") {
        ShopManager* shop = ShopManager::Instance();
        const Item* next = shop ? shop->NextItemToUnlock(pick == "Balls" ? ItemType::Ball : ItemType::Cup) : nullptr;
        // The gift's list lacks the shop's first skin, hence the minus one: order 3 gives index 2,
        // and rewards[2] was matched at load with the shop's entry 3. The max keeps order 0 from
        // giving -1.
        if (next) index = std::max(0, shop->GetOrder(next) - 1);
        else pick = "Coins";  // no skin of that kind left
    } else {
        pick = "Coins";
    }
    const CardModel* card = Template(pick);
    if (!card && pick != "Coins") {
        pick = "Coins";
        // The index was a place in the Balls or Cups list and means nothing in the coins category.
        index = 0;
        card = Template(pick);
    }
    ConcreteCardModel out;
    // The result then has no rewardCategoryModel, which TryShow takes as nothing to offer.
    if (!card || !card->rewardCategoryType) return out;
    std::string rewardId;
    const RewardCategoryModel* actual = nullptr;
    out.rewardModel = card->rewardCategoryType->Get(index, rewardId, actual);
    // Keeps the category Get reports, not the card's own, so that the claim unlocks the reward
    // with the category it was taken from. The card's look still comes from the drawn card.
    out.rewardCategoryModel = actual;
    out.cardType = card->cardType;
    return out;
}

void FreeGiftManager::OnClaimReward(const ConcreteCardModel& card, bool /*isFreeReward*/) {
    // Looked up at the first claim, so the handler needn't exist yet when this component wakes.
    if (!rewardHandler) rewardHandler = RewardHandler::Instance();
    if (rewardHandler && card.rewardCategoryModel) rewardHandler->UnlockReward(*card.rewardCategoryModel, card.rewardModel);
}

// The early exits return a resolved promise, so a caller can chain its next step without asking
// whether a gift was shown.
Promise<> FreeGiftManager::TryShow(int level) {
    if (!FeatureManager::IsOn(&FeatureConfiguration::FreeGift)) return Promise<>::Resolved();
    // An open screen is left alone: going on would put another card over the one on show and add
    // the claim handler again.
    if (!IsGiftLevel(level) || !freeGiftScreen || freeGiftScreen->IsOpen()) return Promise<>::Resolved();
    // The card is not free: without a video to show there is nothing to offer.
    if (!Tavlor::IsRewardedVideoAvailable()) return Promise<>::Resolved();
    ConcreteCardModel card = DrawCard();
    if (!card.rewardCategoryModel) return Promise<>::Resolved();
    // The continuation runs after the screen has closed, by when it may be gone, so it holds a Ref
    // of its own and tests it.
    Ref<FreeGiftScreen> screen = freeGiftScreen;
    screen->Setup(card);
    // Added after Setup and before Show, so the handler is in place by the time a claim can be
    // made.
    screen->ClaimReward.Add(this, &FreeGiftManager::OnClaimReward);
    return screen->Show(true)
        .Then(this, [this, screen] {
            if (screen) {
                // Undoes the Add made for this showing, so that a claim on a later gift is handled
                // once.
                screen->ClaimReward.Remove(this, &FreeGiftManager::OnClaimReward);
                return screen->Show(false);
            }
            return Promise<>::Resolved();
        })
        .Catch([](const PromiseError& e) { Debug::LogError("[FreeGiftManager] " + e.message()); });
}

// Screen and manager share one object. Setting freeGiftScreen after AddComponent does no harm, as
// Awake doesn't read it.
FreeGiftManager* FreeGiftManager::Create() {
    GameObject* g = GameObject::Create("FreeGift");
    auto* screen = g->AddComponent<FreeGiftScreen>();
    auto* manager = g->AddComponent<FreeGiftManager>();
    manager->freeGiftScreen = screen;
    screen->Show(false);
    return manager;
}
