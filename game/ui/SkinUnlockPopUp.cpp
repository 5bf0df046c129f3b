/*
 * Fills a window supplied by the popup queue with one skin's picture and two buttons, and carries
 * out what the buttons ask. Show stores the item and hands the queue a builder, which lays out the
 * window and wires the buttons back to this component. Equipping passes the stored item to the
 * shop and then takes the same route as closing.
 */
#include "game/ui/SkinUnlockPopUp.h"

#include "engine/ui/PopupService.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"
#include "game/ui/ThemeMetrics.h"

// Window [Card [Column [Header [Balance, Title, Close], Skin, Equip]]]
Promise<> SkinUnlockPopUp::Show(const Item* item) {
    PopupService* popups = PopupService::Instance();
    // Checked before _item is assigned, so a call that queues nothing leaves the stored item as it
    // was.
    if (!popups || !item) return Promise<>();
    _item = item;
    // The builder can run after Show has returned, once the queue reaches this popup, so it holds
    // a Ref and tests it before wiring.
    Ref<SkinUnlockPopUp> self(this);
    return popups->Show(kName, [self, item](RectTransform* window) {
        SkinUnlockPopUp* popUp = self.get();
        const float pad = ThemeMetrics::Padding("PopupPanel");
        MarginContainer* card = UIBuilder::Margin(window->transform(), {.name = "Card", .margins = Margins::All(pad)});
        card->gameObject()->AddComponent<Image>();
        UIBuilder::SetStyle(card, "PopupPanel");
        BoxContainer* column = UIBuilder::VBox(card->transform(), {.name = "Column", .separation = ThemeMetrics::Separation("PopupPanel"),
                                                                    .alignment = BoxAlignment::Center});
        // The title between the close button and a spacer of its width, so it stays centred.
        BoxContainer* header = UIBuilder::HBox(column->transform(), {.name = "Header", .separation = 10.f});
        UIBuilder::SetLayout(UIBuilder::Element(header->transform(), "Balance", {110.f, 110.f}),
                             {.horizontal = SizeFlags::ShrinkBegin, .minimumSize = {110.f, 110.f}});
        Text* title = UIBuilder::Text(header, {.name = "Title", .text = Localization::GetTranslation("SkinUnlock.Title"), .style = "Title",
                                               .autoSize = true});
        // The title takes the width left between the two 110-wide ends; its minimum width of 0
        // adds no demand of its own to the row.
        UIBuilder::SetLayout(title->rectTransform(), {.horizontal = SizeFlags::Fill | SizeFlags::Expand,
                                                      .minimumSize = {0.f, ThemeMetrics::LineHeight("Title")}});
        ::Button* close = UIBuilder::Button(header, {.name = "Close", .style = "ButtonIcon", .size = {110.f, 110.f}, .icon = "icon_close"});
        UIBuilder::SetLayout(close->rectTransform(), {.horizontal = SizeFlags::ShrinkEnd, .vertical = SizeFlags::ShrinkCenter,
                                                      .minimumSize = {110.f, 110.f}});
        Image* skin = UIBuilder::Image(column, {.name = "Skin", .sprite = SkinPainter::SpriteFor(*item), .size = {360.f, 360.f},
                                                .raycastTarget = false});
        UIBuilder::SetLayout(skin->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {360.f, 360.f}});
        ::Button* equip = UIBuilder::Button(column, {.name = "Equip", .label = Localization::GetTranslation("SkinUnlock.Equip"),
                                                    .style = "ButtonPrimary", .size = {520.f, 170.f}});
        UIBuilder::SetLayout(equip->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {520.f, 170.f}});
        if (popUp) {
            popUp->_unlockedItem = skin;
            // The lambdas hold a bare pointer, so they rely on popUp being given as the listeners'
            // owner.
            equip->onClick.Add(popUp, [popUp] { popUp->EquipItem(); });
            close->onClick.Add(popUp, [popUp] { popUp->Close(); });
        }
    });
}

void SkinUnlockPopUp::EquipItem() {
    // Close leaves _item alone and clears just the picture pointer. Without a shop the button
    // simply closes the popup.
    if (ShopManager* shop = ShopManager::Instance()) shop->SelectItem(_item);
    Close();
}

// Drops the pointer to the window's picture, then compares the open popup's name, so that a late
// call does not close some other popup.
void SkinUnlockPopUp::Close() {
    _unlockedItem = nullptr;
    if (PopupService* popups = PopupService::Instance())
        if (popups->openName() == kName) popups->Close();
}
