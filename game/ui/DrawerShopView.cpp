/*
 * Keeps one drawer: the large picture of the worn skin between two arrows, and below it a snapping
 * list of entries. Fill creates the entries and joins their events, which are passed on to the
 * controller. After a selection Refresh updates the entries and MarkWorn finds the worn one again.
 * The index found there is shared with ScrollToSkin, so it has to match the order of the entries
 * in the list.
 */
#include "game/ui/DrawerShopView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"
#include "game/ui/DrawerShopItemView.h"

namespace {
// This height and the column's separation of 24 are counted again in the room that
// DrawerShopController::Create reserves for the drawers; change them together.
constexpr float kWorn = 280.f;
constexpr Vector2 kArrow{130.f, 130.f};
// Wide enough for three whole entries: 3 * 280 plus two gaps of 24 is 888 of the 900 units.
constexpr Vector2 kList{900.f, DrawerShopItemView::kHeight};
}  // namespace

DrawerShopView* DrawerShopView::Create(Transform* parent, const std::string& name) {
    BoxContainer* column = UIBuilder::VBox(parent, {.name = name, .separation = 24.f, .alignment = BoxAlignment::Center});
    auto* view = column->gameObject()->AddComponent<DrawerShopView>();
    // The worn skin large, between the arrows; the list below it, the drawer's whole width.
    BoxContainer* row = UIBuilder::HBox(column->transform(), {.name = "Row", .separation = 40.f, .alignment = BoxAlignment::Center});
    ::Button* previous = UIBuilder::Button(row, {.name = "Previous", .style = "ButtonIcon", .size = kArrow, .icon = "icon_arrow_left"});
    UIBuilder::SetLayout(previous->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                     .minimumSize = kArrow});
    previous->onClick.Add(view, [view] { view->GoPrevious(); });
    view->_currentSelectedItem = UIBuilder::Image(row, {.name = "Worn", .size = {kWorn, kWorn}, .raycastTarget = false});
    UIBuilder::SetLayout(view->_currentSelectedItem->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {kWorn, kWorn}});
    ::Button* next = UIBuilder::Button(row, {.name = "Next", .style = "ButtonIcon", .size = kArrow, .icon = "icon_arrow_right"});
    UIBuilder::SetLayout(next->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                 .minimumSize = kArrow});
    next->onClick.Add(view, [view] { view->GoNext(); });
    view->_snapScrollView = UIBuilder::ScrollView(column->transform(), "List", kList);
    UIBuilder::SetLayout(view->_snapScrollView->GetComponent<RectTransform>(),
                         {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = kList});
    // Used in the width reckoned for kList: with wider gaps the third entry would no longer fit
    // whole.
    view->_snapScrollView->spacing = 24.f;
    view->Content = view->_snapScrollView->content.get();
    return view;
}

bool DrawerShopView::IsUsingCurrency(ItemType kind) { return ShopManager::IsUsingCurrency(kind); }

// Appends and never clears, so it is meant for a drawer that is still empty. Without a shop, a
// template or a content object it leaves the drawer as it is.
void DrawerShopView::Fill(const ItemTemplate& itemTemplate, const std::vector<const Item*>& items, ItemType category) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || !itemTemplate || !Content) return;
    Category = category;
    const Item* worn = shop->CurrentlySelected(category);
    for (const Item* item : items) {
        // A skin kept for an offer shows only once the player has it.
        if (item->IsInOffer && !shop->IsUnlocked(item)) continue;
        DrawerShopItemView* entry = itemTemplate(Content->transform());
        if (!entry) continue;
        entry->onCollectibleSelected.Add(this, [this](const Item* i) { onCollectibleSelected.Invoke(i); });
        entry->onCollectibleBought.Add(this, [this](const Item* i) { onCollectibleBought.Invoke(i); });
        // Added after the handler that passes the event on: the controller has to change the
        // selection before Refresh looks for the worn skin.
        entry->onCollectibleSelected.Add(this, [this](const Item*) { Refresh(); });
        // Before the marking below, since filling ends in the entry's Refresh, which sets the
        // select button by ownership alone.
        entry->Fill(item, shop->GetPrice(item), IsUsingCurrency(category));
        _items.push_back(entry);
        if (worn && item->ID == worn->ID) {
            // Counts entries made, not skins given. If the second of three skins is held back for
            // an offer and the third is worn, the index is 1, which is its place in the list.
            currentlyUsedIndex = static_cast<int>(_items.size()) - 1;
            entry->Selected();
            if (_currentSelectedItem) _currentSelectedItem->sprite = SkinPainter::SpriteFor(*item);
        } else {
            entry->UnSelected();
        }
    }
    // Once, after the last entry is in place, so the list is arranged with its full content.
    if (_snapScrollView) _snapScrollView->StartArranging();
}

// Puts the label on the worn skin's entry and takes it off the others, comparing by ID. If the
// worn skin has no entry here, none is marked, and the index and large picture keep their former
// values.
void DrawerShopView::MarkWorn() {
    ShopManager* shop = ShopManager::Instance();
    const Item* worn = shop ? shop->CurrentlySelected(Category) : nullptr;
    for (size_t i = 0; i < _items.size(); ++i) {
        DrawerShopItemView* entry = _items[i];
        if (worn && entry->_item && entry->_item->ID == worn->ID) {
            currentlyUsedIndex = static_cast<int>(i);
            entry->Selected();
            if (_currentSelectedItem) _currentSelectedItem->sprite = SkinPainter::SpriteFor(*entry->_item);
        } else {
            entry->UnSelected();
        }
    }
}

void DrawerShopView::Refresh() {
    for (DrawerShopItemView* entry : _items) entry->Refresh();
    // Has to follow the loop: each entry's Refresh turns on the select button of an owned skin,
    // the worn one included, and this step corrects it.
    MarkWorn();
}

void DrawerShopView::ScrollToSkin() {
    // Goes by the index last set in Fill or MarkWorn; before either has found a worn skin it is
    // whatever the field started with.
    if (_snapScrollView) _snapScrollView->ScrollTo(currentlyUsedIndex);
}

// The arrows move the list and select nothing, so the large picture goes on showing the worn skin.
void DrawerShopView::GoNext() {
    if (_snapScrollView) _snapScrollView->Next();
}

void DrawerShopView::GoPrevious() {
    if (_snapScrollView) _snapScrollView->Previous();
}

// Gives null for an ID without an entry, which includes a skin that Fill held back for an offer.
DrawerShopItemView* DrawerShopView::EntryOf(const std::string& id) const {
    for (DrawerShopItemView* entry : _items)
        if (entry->_item && entry->_item->ID == id) return entry;
    return nullptr;
}

void DrawerShopView::OnEnable() {
    // The check matters because Create adds this component before it builds the scroll view.
    if (_snapScrollView) _snapScrollView->StartArranging();
}

// Leaves the hidden drawer ready for its next opening: arranging stops, then MarkWorn renews the
// index and ScrollToSkin uses it. In the other order the list would go to the previous skin's
// place.
void DrawerShopView::OnDisable() {
    if (_snapScrollView) _snapScrollView->StopArranging();
    if (!ShopManager::Instance()) return;  // the scene is going
    MarkWorn();
    ScrollToSkin();
}
