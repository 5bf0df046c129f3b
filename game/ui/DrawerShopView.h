// One drawer of the skin shop: every skin of one kind in catalogue order, on
// a snapping list centred on one entry, with the worn skin drawn large above
// it and arrows to step along. Unowned skins reserved for an offer are not
// listed; `currentlyUsedIndex` counts listed entries only.
//
// While active the list follows drags; deactivated it freezes, re-marks the
// worn entry and rests on it, so the drawer opens on the worn skin.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/shop/ItemType.h"

class DrawerShopItemView;
class Image;
class RectTransform;
class SnapScrollView;
class Transform;
struct Item;

class DrawerShopView : public Component {
public:
    // Makes one empty entry under the given parent.
    using ItemTemplate = std::function<DrawerShopItemView*(Transform* parent)>;

    ItemType Category = ItemType::Ball;
    int currentlyUsedIndex = 0;
    std::vector<DrawerShopItemView*> _items;
    RectTransform* Content = nullptr;
    SnapScrollView* _snapScrollView = nullptr;
    Image* _currentSelectedItem = nullptr;

    Event<const Item*> onCollectibleSelected;
    Event<const Item*> onCollectibleBought;

    void Fill(const ItemTemplate& itemTemplate, const std::vector<const Item*>& items, ItemType category);
    // Every entry afresh, then the worn skin's entry marked selected.
    void Refresh();
    // Rests on the worn skin's entry at once.
    void ScrollToSkin();
    void GoNext();
    void GoPrevious();
    static bool IsUsingCurrency(ItemType kind);

    // The entry of a skin (null when it is not listed).
    DrawerShopItemView* EntryOf(const std::string& id) const;

    void OnEnable() override;
    void OnDisable() override;

    // A drawer named `name` under `parent`: [Row [Previous, Worn, Next], List [Content]].
    static DrawerShopView* Create(Transform* parent, const std::string& name);

private:
    // Marks the worn skin's entry selected, the others not, and records its place.
    void MarkWorn();
};
