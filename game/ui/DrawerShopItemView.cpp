/*
 * Builds and updates one shop entry. Create lays out its parts once, Fill gives it a skin and a
 * price, and Refresh then derives what is visible from the shop's ownership and the current
 * totals. The entry decides nothing itself: its buttons raise events that climb through the drawer
 * to the controller, and it reads the outcome back from ShopManager. Refresh knows nothing of
 * which skin is worn, so the drawer must follow it with Selected or UnSelected.
 */
#include "game/ui/DrawerShopItemView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UiParticles.h"
#include "game/config/Localization.h"
#include "game/core/CurrencyManager.h"
#include "game/core/StarManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"
#include "game/ui/ThemeMetrics.h"

namespace {
constexpr float kIcon = 200.f;
// Controls and costs are as wide as the card inside its margins: 280 - 2 * 20 = 240. In height the
// parts need 200 + 80 + 130, two gaps of 10 and margins of 40, together 470 of the entry's 560.
constexpr Vector2 kControl{240.f, 130.f};
constexpr Vector2 kCost{240.f, 80.f};

// A cost line: its icon and its text.
GameObject* CostRow(Transform* parent, const char* name, const char* icon, const char* iconStyle, Text*& text) {
    // The contents fit the row's 240 units: an icon of 56, a gap of 8 and a text of 160 make 224.
    BoxContainer* row = UIBuilder::HBox(parent, {.name = name, .separation = 8.f, .alignment = BoxAlignment::Center,
                                                 .minimumSize = kCost});
    // The icon in a holder of its own size: a sprite alone would ask the row for its natural size.
    RectTransform* holder = UIBuilder::Element(row->transform(), "Icon", {56.f, 56.f});
    // Refresh finds this holder by its name, Icon, to hide the mark on an owned skin. Under
    // another name the lookup gives null and the mark would stay beside the word.
    UIBuilder::SetLayout(holder, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = {56.f, 56.f}});
    UIBuilder::Image(holder, {.name = "Mark", .sprite = icon, .style = iconStyle, .iconTint = true, .raycastTarget = false,
                              .stretch = true});
    text = UIBuilder::Text(row, {.name = "Price", .style = "Body", .size = {160.f, 80.f}, .autoSize = true});
    UIBuilder::SetLayout(text->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {160.f, 80.f}});
    // The row is returned for switching the whole cost line on or off, while the text comes back
    // through the reference for writing the price.
    return row->gameObject();
}
}  // namespace

// <ID> [Card [Column [Icon, Costs [StarsCost, CurrencyCost], Controls [Select, Buy, Selected]]], Sparkle]
DrawerShopItemView* DrawerShopItemView::Create(Transform* parent) {
    RectTransform* root = UIBuilder::Element(parent, "Entry", {kWidth, kHeight});
    auto* view = root->gameObject()->AddComponent<DrawerShopItemView>();
    const float pad = 20.f;
    MarginContainer* card = UIBuilder::Margin(root->transform(), {.name = "Card", .margins = Margins::All(pad)});
    // The card takes no touches itself; that is left to the buttons inside it.
    card->gameObject()->AddComponent<Image>()->raycastTarget = false;
    UIBuilder::SetStyle(card, "ShopEntry");
    BoxContainer* column = UIBuilder::VBox(card->transform(), {.name = "Column", .separation = 10.f, .alignment = BoxAlignment::Center});
    view->_iconImage = UIBuilder::Image(column, {.name = "Icon", .size = {kIcon, kIcon}, .raycastTarget = false});
    UIBuilder::SetLayout(view->_iconImage->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {kIcon, kIcon}});

    // Both cost lines are built here and Refresh shows one of them, so an entry can serve either
    // kind of price.
    BoxContainer* costs = UIBuilder::VBox(column->transform(), {.name = "Costs", .alignment = BoxAlignment::Center, .minimumSize = kCost});
    view->_starsCost = CostRow(costs->transform(), "StarsCost", "icon_star", "ShopStarIcon", view->_priceText);
    view->_currencyCost = CostRow(costs->transform(), "CurrencyCost", "icon_coin", "CoinIcon", view->_currencyPriceText);

    // The minimum size holds the room open when no control is visible, as for a skin neither owned
    // nor affordable. Otherwise such an entry's icon and price would sit differently from its
    // neighbours'.
    BoxContainer* controls = UIBuilder::VBox(column->transform(), {.name = "Controls", .alignment = BoxAlignment::Center,
                                                                   .minimumSize = kControl});
    ::Button* select = UIBuilder::Button(controls, {.name = "Select", .label = Localization::GetTranslation("Shop.Select"),
                                                   .style = "ButtonSecondary", .size = kControl});
    UIBuilder::SetLayout(select->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = kControl});
    select->onClick.Add(view, [view] { view->Select(); });
    view->_selectButton = select->gameObject();
    ::Button* buy = UIBuilder::Button(controls, {.name = "Buy", .label = Localization::GetTranslation("Shop.Buy"),
                                                .style = "ButtonPrimary", .size = kControl});
    UIBuilder::SetLayout(buy->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = kControl});
    buy->onClick.Add(view, [view] { view->Buy(); });
    view->_buyButton = buy->gameObject();
    Text* worn = UIBuilder::Text(controls, {.name = "Selected", .text = Localization::GetTranslation("Shop.Selected"),
                                            .style = "ShopWorn", .size = kControl, .autoSize = true});
    UIBuilder::SetLayout(worn->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = kControl});
    view->_selectedLabel = worn->gameObject();

    // A sibling of the card and not part of its column, so the sparkle can cover the whole entry
    // without taking up room in the layout. It stays inactive until Select needs it.
    RectTransform* stage = UIBuilder::Element(root->transform(), "Sparkle", {kWidth, kHeight});
    view->_particleSelect = stage->gameObject()->AddComponent<UiParticles>();
    stage->gameObject()->SetActive(false);
    view->_selectedLabel->SetActive(false);
    return view;
}

// The price and its kind are kept as given, and Refresh does not ask the shop for them again; a
// changed price needs another Fill. The object takes the skin's ID as its name, which is what the
// interface paths are built on.
void DrawerShopItemView::Fill(const Item* item, int price, bool usesCurrency) {
    _item = item;
    _price = price;
    _usesCurrency = usesCurrency;
    if (item) {
        gameObject()->SetName(item->ID);
        if (_iconImage) _iconImage->sprite = SkinPainter::SpriteFor(*item);
    }
    Refresh();
}

// Sets the entry from ownership and totals alone. On the worn skin it turns the select button on
// again although the worn label is showing, which is why DrawerShopView::Refresh calls MarkWorn
// straight after.
void DrawerShopItemView::Refresh() {
    ShopManager* shop = ShopManager::Instance();
    const bool owned = shop && shop->IsUnlocked(_item);
    if (_starsCost) _starsCost->SetActive(!_usesCurrency);
    if (_currencyCost) _currencyCost->SetActive(_usesCurrency);
    if (_selectButton) _selectButton->SetActive(owned);
    // Stays false for owned skins and star skins, so the buy button appears just for coin skins
    // within reach: at a price of 150 it is hidden with 149 coins and shown with 150.
    bool canBuy = false;
    if (owned) {
        // Written to both texts, as only one of the two lines is visible and this way it does not
        // matter which.
        const std::string unlocked = Localization::GetTranslation("Shop.Unlocked");
        if (_priceText) _priceText->text = unlocked;
        if (_currencyPriceText) _currencyPriceText->text = unlocked;
    } else if (_usesCurrency) {
        if (_currencyPriceText) _currencyPriceText->text = Localization::Number(_price);
        CurrencyManager* coins = CurrencyManager::Instance();
        canBuy = coins && coins->CumulatedCoins() >= _price;
    } else {
        StarManager* stars = StarManager::Instance();
        if (_priceText) _priceText->text = Localization::GetTranslation("Shop.StarPrice", stars ? stars->CumulatedStars() : 0, _price);
    }
    // "Unlocked" reads alone; a price goes with its star or coin.
    for (GameObject* cost : {_starsCost, _currencyCost})
        if (Transform* icon = cost ? cost->transform()->Find("Icon") : nullptr) icon->gameObject()->SetActive(!owned);
    if (_buyButton) _buyButton->SetActive(canBuy);
    // Puts away a sparkle left from an earlier selection. Since a selection itself leads to this
    // method, Select has to start its burst after raising the event.
    if (_particleSelect) _particleSelect->gameObject()->SetActive(false);
}

// Must come after Refresh, which would bring the select button back beside the label.
void DrawerShopItemView::Selected() {
    if (_selectedLabel) _selectedLabel->SetActive(true);
    if (_selectButton) _selectButton->SetActive(false);
}

// Ownership is asked again, so a skin not yet earned loses the label without gaining a select
// button.
void DrawerShopItemView::UnSelected() {
    ShopManager* shop = ShopManager::Instance();
    if (_selectedLabel) _selectedLabel->SetActive(false);
    if (_selectButton) _selectButton->SetActive(shop && shop->IsUnlocked(_item));
}

void DrawerShopItemView::Select() {
    // The drawer answers this event by refreshing its entries, this one included, and that
    // switches the sparkle off. Raised after the burst, it would hide the stars at once.
    onCollectibleSelected.Invoke(_item);
    if (_particleSelect) {
        // The object is inactive between selections, so it is woken before the burst is asked for.
        _particleSelect->gameObject()->SetActive(true);
        _particleSelect->Burst(UiBurstKind::Stars, 24);
    }
}

void DrawerShopItemView::Buy() {
    // The event leads to the controller's BuyItem, which returns nothing; ownership read right
    // afterwards is the only answer the entry gets.
    onCollectibleBought.Invoke(_item);
    // Worn only when the coins were there and the skin is now the player's:
    // a refused purchase leaves the worn skin as it was.
    ShopManager* shop = ShopManager::Instance();
    if (shop && shop->IsUnlocked(_item)) Select();
}
