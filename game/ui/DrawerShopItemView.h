// One entry of a drawer of the skin shop: the skin as the painter draws it,
// what it costs (the star total against its price, "12/20", or its coin
// price) or "Unlocked", and the controls to wear or buy it.
//
//   Fill(item, price, usesCurrency)  takes the skin and shows it (Refresh)
//   Select()    raises onCollectibleSelected, then sparkles
//   Buy()       raises onCollectibleBought; the skin is worn at once only
//               when the purchase went through (it is owned afterwards)
//   Selected()  the "worn" label instead of the select button
//   UnSelected()  the select button again, for an owned skin
//
// Entries are made by `Create` under a drawer's content; their paths are
// "<drawer>/List/Content/<skin ID>/...".
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;
class GameObject;
class Image;
class Text;
class Transform;
class UiParticles;
struct Item;

class DrawerShopItemView : public Component {
public:
    static constexpr float kWidth = 280.f;
    static constexpr float kHeight = 560.f;

    const Item* _item = nullptr;
    int _price = 0;
    bool _usesCurrency = false;

    Image* _iconImage = nullptr;
    GameObject* _selectButton = nullptr;
    GameObject* _buyButton = nullptr;
    GameObject* _starsCost = nullptr;
    GameObject* _currencyCost = nullptr;
    GameObject* _selectedLabel = nullptr;
    UiParticles* _particleSelect = nullptr;
    Text* _priceText = nullptr;          // stars: "12/20", or "Unlocked"
    Text* _currencyPriceText = nullptr;  // coins: "150", or "Unlocked"

    Event<const Item*> onCollectibleSelected;
    Event<const Item*> onCollectibleBought;

    void Fill(const Item* item, int price, bool usesCurrency);
    void Refresh();
    void Select();
    void Buy();
    void Selected();
    void UnSelected();

    // The entry template: a new entry under `parent`, empty until Fill.
    static DrawerShopItemView* Create(Transform* parent);
};
