/*
 * Joins the active configuration's lists with the values kept in PlayerPrefs to tell what is
 * owned, worn, priced and next to unlock. Queries that need the lists go through Items or
 * GetAllOfType, and the first of them builds the flat list, so the NewShopItems flag is read then
 * and not at construction. A price follows from a skin's position in its list, and the unlock
 * suggestions compare those prices. Changes are written to PlayerPrefs first and announced by
 * event afterwards.
 */
#include "game/shop/ShopManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/publishing/AnalyticsManager.h"

namespace {
std::string UnlockedKey(const Item* item) { return "Unlocked_" + item->ID; }
std::string EquipedKey(ItemType type) { return std::string("Equiped_") + ItemTypeName(type); }
}  // namespace

// Takes the catalogue that is current at construction; one loaded later is not picked up. The
// configurations are copied, but their item pointers still lead into the shared data, so
// m_Catalogue has to be held as long as they are used.
ShopManager::ShopManager() : m_Catalogue(ShopCatalogue::Current()) {
    if (m_Catalogue) Configurations = m_Catalogue->Configurations;
}

void ShopManager::EnsureBuilt() {
    if (m_Built) return;
    // Set before the index check, so an empty shop is remembered too and not tried again.
    m_Built = true;
    size_t index = FeatureManager::IsOn(&FeatureConfiguration::NewShopItems) ? 1 : 0;
    if (index >= Configurations.size()) return;  // no catalogue: an empty shop
    // Points into the Configurations vector; adding to or replacing that vector after this would
    // leave the pointer dangling.
    ActiveConfiguration = &Configurations[index];
    _items.reserve(static_cast<size_t>(ActiveConfiguration->Count()));
    for (const auto* list : {&ActiveConfiguration->Cups, &ActiveConfiguration->Balls, &ActiveConfiguration->Hands})
        _items.insert(_items.end(), list->begin(), list->end());
}

const std::vector<const Item*>& ShopManager::Items() {
    EnsureBuilt();
    return _items;
}

const std::vector<const Item*>* ShopManager::GetAllOfType(ItemType type) {
    EnsureBuilt();
    return ActiveConfiguration ? ActiveConfiguration->ListOf(type) : nullptr;
}

bool ShopManager::IsUnlocked(const Item* item) const {
    if (!item) return false;
    return item->UnlockedByDefault || PlayerPrefs::GetInt(UnlockedKey(item), 0) == 1;
}

void ShopManager::UnlockItem(const Item* item) {
    if (!item) return;
    PlayerPrefs::SetInt(UnlockedKey(item), 1);
    if (FeatureManager::IsOn(&FeatureConfiguration::HandSkins))
        AnalyticsManager::Track("HandSkinUnlocked", EventProperties{{"hand_name", item->Name}});
    // Raised after the flag is stored, so a listener that calls IsUnlocked already sees the skin
    // as owned.
    ItemUnlocked.Invoke(item);
}

void ShopManager::SelectItem(const Item* item) {
    if (!item) return;
    PlayerPrefs::SetString(EquipedKey(item->ItemType), item->ID);
    OnSkinChanged.Invoke(item->ItemType);
}

const Item* ShopManager::CurrentlySelected(ItemType type) {
    std::string id = PlayerPrefs::GetString(EquipedKey(type), "Default");
    for (const Item* item : Items())
        if (item->ID == id && item->ItemType == type) return item;
    if (const auto* list = GetAllOfType(type))
        for (const Item* item : *list)
            if (item->UnlockedByDefault) {
                // Going through SelectItem means this query can raise OnSkinChanged. The ID is
                // stored before the event, so a listener that asks again is answered by the first
                // loop and does not come back here.
                SelectItem(item);
                return item;
            }
    return nullptr;
}

const Item* ShopManager::GetDefault(ItemType type) {
    for (const Item* item : Items())
        if (item->ItemType == type && item->UnlockedByDefault) return item;
    return nullptr;
}

const Item* ShopManager::GetItem(const std::string& id) {
    for (const Item* item : Items()) Debug::LogVerbose("Items: " + item->ID);
    for (const Item* item : Items())
        if (item->ID == id) return item;
    return nullptr;
}

// Available means not yet owned. Skins reserved for an offer are included, so NextItemToUnlock has
// to drop them itself.
std::vector<const Item*> ShopManager::AllItemsAvailable() {
    std::vector<const Item*> out;
    for (const Item* item : Items())
        if (!IsUnlocked(item)) out.push_back(item);
    return out;
}

bool ShopManager::ItemsAvailable() { return !AllItemsAvailable().empty(); }

const Item* ShopManager::GetRandomItem() {
    std::vector<const Item*> available = AllItemsAvailable();
    if (available.empty()) return nullptr;
    return available[static_cast<size_t>(Random::Range(0, static_cast<int>(available.size())))];
}

int ShopManager::GetOrder(const Item* item) {
    if (!item) return -1;
    const auto* list = GetAllOfType(item->ItemType);
    if (!list) return ActiveConfiguration ? 0 : -1;
    // Compares addresses, not IDs: an item from another catalogue load is not found even when its
    // ID matches.
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] == item) return static_cast<int>(i);
    return -1;
}

int ShopManager::GetPrice(const Item* item) {
    if (!item) return 0;
    int order = GetOrder(item);
    switch (item->ItemType) {
        case ItemType::Ball: return RemoteConfigLoader::DrawerShopConfig.GetBallPrice(order);
        case ItemType::Hand: return RemoteConfigLoader::DrawerShopConfig.GetHandPrice(order);
        case ItemType::Cup:
            // The two cup price sources are indexed by the same position, and the flags are read
            // on each call, so a cup's price can change when a coin feature is switched.
            if (IsUsingCurrency(ItemType::Cup)) return RemoteConfigLoader::CurrencyConfig.GetCupPrice(order);
            return RemoteConfigLoader::DrawerShopConfig.GetCupPrice(order);
    }
    return 0;
}

bool ShopManager::IsUsingCurrency(ItemType kind) {
    return kind == ItemType::Cup && (FeatureManager::IsOn(&FeatureConfiguration::Currency) ||
                                     FeatureManager::IsOn(&FeatureConfiguration::CurrencyBonusLevel) ||
                                     FeatureManager::IsOn(&FeatureConfiguration::CurrencyBonusLevelV2));
}

int ShopManager::LastItemUnlock(ItemType type) {
    ItemType alternate = type == ItemType::Ball ? ItemType::Cup : ItemType::Ball;
    int highest = 0;
    // With owned cups priced 0, 50 and 120, a call for Ball returns 120; a call for Hand looks at
    // balls.
    if (const auto* list = GetAllOfType(alternate))
        for (const Item* item : *list)
            if (IsUnlocked(item)) highest = std::max(highest, GetPrice(item));
    return highest;
}

const Item* ShopManager::NextItemToUnlock() {
    const Item* kept = nullptr;
    int keptPrice = 0;
    for (const Item* item : AllItemsAvailable()) {
        if (item->IsInOffer) continue;
        int price = GetPrice(item);
        // The strict comparison keeps the earlier skin on a tie: prices 30, 20, 20 give the second
        // one. The null test lets the first candidate in whatever its price.
        if (!kept || price < keptPrice) {
            kept = item;
            keptPrice = price;
        }
    }
    return kept;
}

const Item* ShopManager::NextItemToUnlock(ItemType type) {
    const auto* list = GetAllOfType(type);
    if (!list) return nullptr;
    const Item* kept = nullptr;
    int keptPrice = 0;
    for (const Item* item : *list) {
        if (IsUnlocked(item) || item->IsInOffer) continue;
        int price = GetPrice(item);
        if (!kept || price < keptPrice) {
            kept = item;
            keptPrice = price;
        }
    }
    return kept;
}
