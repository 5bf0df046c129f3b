// The skin shop's model: the catalogue, which skins the player owns, which
// one of each kind is worn, what each costs, and which comes next.
//
// Ownership ("Unlocked_" + ID, owned when exactly 1) and the worn skins
// ("Equiped_" + kind name, an ID) live in the settings store and are read
// afresh on every query; unlocking never selects and selecting never
// unlocks. A scene singleton of the game scene.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/foundation/SingletonMB.h"
#include "game/shop/Item.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopConfiguration.h"

class ShopManager : public SingletonMB<ShopManager> {
public:
    ShopManager();

    // Index 0 the standard catalogue, index 1 the one with the new items.
    std::vector<ShopConfiguration> Configurations;
    // The one chosen when the catalogue is built (flag NewShopItems).
    const ShopConfiguration* ActiveConfiguration = nullptr;

    Event<const Item*> ItemUnlocked;  // after a skin is unlocked
    Event<ItemType> OnSkinChanged;    // after the worn skin of a kind changed

    // Cups, then balls, then hands of the active configuration; built on
    // first use and kept (a later change of the flag does not rebuild it).
    const std::vector<const Item*>& Items();
    // The active configuration's list for a kind; null for any other value.
    const std::vector<const Item*>* GetAllOfType(ItemType type);

    bool IsUnlocked(const Item* item) const;
    void UnlockItem(const Item* item);
    void SelectItem(const Item* item);
    // The worn skin; a stored ID that no skin of the kind has falls back to
    // (and stores) the first default-owned skin. Null when there is none.
    const Item* CurrentlySelected(ItemType type);
    const Item* GetDefault(ItemType type);
    const Item* GetItem(const std::string& id);
    // Uniform among the skins not owned; null when everything is owned.
    const Item* GetRandomItem();
    std::vector<const Item*> AllItemsAvailable();
    bool ItemsAvailable();
    // Position in the list of its kind; -1 when not in it; 0 for another kind value.
    int GetOrder(const Item* item);
    int GetPrice(const Item* item);
    // Cups are paid with coins while any coin feature that prices them is on
    // (Currency, CurrencyBonusLevel or CurrencyBonusLevelV2); every other
    // kind, and cups otherwise, are earned with stars. The one rule the
    // prices, the drawer's entries and the unlock check all follow.
    static bool IsUsingCurrency(ItemType kind);
    // The highest price among owned skins of the alternate kind (cups for
    // balls, balls for anything else); 0 when none is owned.
    int LastItemUnlock(ItemType type);
    // The cheapest skin not owned and not reserved for an offer (the earliest
    // in catalogue order among equal prices); null when none.
    const Item* NextItemToUnlock();
    const Item* NextItemToUnlock(ItemType type);

private:
    void EnsureBuilt();

    std::shared_ptr<const ShopCatalogue::Data> m_Catalogue;  // keeps the skins alive
    std::vector<const Item*> _items;
    bool m_Built = false;
};
