#include "game/ui/BreakableSkinCollectedView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"
#include "game/ui/ThemeMetrics.h"

namespace {
std::string PopupPath(const char* leaf) {
    return std::string("Popups/") + BreakableSkinCollectedView::kName + "/Window/Card/Column/" + leaf;
}
}  // namespace

const std::string& BreakableSkinCollectedView::ClaimPath() {
    static const std::string path = PopupPath("Claim");
    return path;
}

const std::string& BreakableSkinCollectedView::NoThanksPath() {
    static const std::string path = PopupPath("NoThanks");
    return path;
}

BreakableSkinCollectedView* BreakableSkinCollectedView::Create() {
    return GameObject::Create("BreakableSkinCollectedView")->AddComponent<BreakableSkinCollectedView>();
}

void BreakableSkinCollectedView::Awake() {
    Hide();
    if (GameManager* game = GameManager::Instance())
        game->OnShowCollectedSkin.Add(this, [this](const Item* item) { Show(item); });
}

// Window [Card [Column [Title, Skin, Body, Claim [Icon, Label], NoThanks]]].
void BreakableSkinCollectedView::Show(const Item* collectible) {
    PopupService* popups = PopupService::Instance();
    if (!collectible || !popups || m_Shown) return;
    collected = collectible;
    m_Shown = true;
    _skinImages.clear();
    const std::string sprite = SkinPainter::SpriteFor(*collectible);
    Ref<BreakableSkinCollectedView> self = this;
    popups->Show(kName, [self, sprite](RectTransform* window) {
        if (!self) return;
        const float pad = ThemeMetrics::Padding("PopupPanel");
        self->_group = window->gameObject()->GetComponent<CanvasGroup>();
        MarginContainer* card = UIBuilder::Margin(window->transform(), {.name = "Card", .margins = Margins::All(pad)});
        card->gameObject()->AddComponent<Image>();
        UIBuilder::SetStyle(card, "PopupPanel");
        BoxContainer* column = UIBuilder::VBox(card->transform(), {.name = "Column", .separation = ThemeMetrics::Separation("PopupPanel")});
        Text* title = UIBuilder::Text(column, {.name = "Title", .text = Localization::GetTranslation("SkinPrize.Title"),
                                               .style = "Title", .autoSize = true});
        UIBuilder::SetLayout(title->rectTransform(), {.minimumSize = {0.f, ThemeMetrics::LineHeight("Title")}});
        Image* skin = UIBuilder::Image(column, {.name = "Skin", .sprite = sprite, .size = {300.f, 300.f}, .raycastTarget = false});
        UIBuilder::SetLayout(skin->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {300.f, 300.f}});
        self->_skinImages.push_back(skin);
        Text* body = UIBuilder::Text(column, {.name = "Body", .text = Localization::GetTranslation("SkinPrize.Body"),
                                              .style = "Body", .autoSize = true});
        UIBuilder::SetLayout(body->rectTransform(), {.minimumSize = {0.f, ThemeMetrics::LineHeight("Body")}});
        Button* claim = UIBuilder::Button(column, {.name = "Claim", .label = Localization::GetTranslation("SkinPrize.Claim"),
                                                   .style = "ButtonPrimary", .size = {520, 160}, .icon = "icon_video"});
        UIBuilder::SetLayout(claim->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {520, 160}});
        claim->onClick.Add(claim, [self] {
            if (self) self->ClaimCollectible();
        });
        Button* no = UIBuilder::Button(column, {.name = "NoThanks", .label = Localization::GetTranslation("SkinPrize.NoThanks"),
                                                .style = "ButtonSecondary", .size = {420, 120}});
        UIBuilder::SetLayout(no->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {420, 120}});
        no->onClick.Add(no, [self] {
            if (self) self->NoThanks();
        });
    });
}

void BreakableSkinCollectedView::ClaimCollectible() {
    if (!m_Shown || m_Claiming) return;
    const BreakableMysteryPrize& prize = RemoteConfigLoader::MysteryPrize;
    Ref<BreakableSkinCollectedView> self = this;
    if (prize.UseRV && Tavlor::IsRewardedVideoAvailable()) {
        m_Claiming = true;
        Tavlor::ShowRewardedVideo(
            [self](bool success) {
                if (!self) return;
                self->m_Claiming = false;
                if (success) self->Unlock();
                self->Hide();
            },
            nullptr);
    } else if (prize.UseFS && Tavlor::IsInterstitialAvailable()) {
        m_Claiming = true;
        Tavlor::ShowInterstitial(
            [self] {
                if (!self) return;
                self->m_Claiming = false;
                self->Unlock();
                self->Hide();
            },
            true, nullptr);
    }
    // Otherwise no advert can be shown: the popup stays, and "no thanks" closes it.
}

void BreakableSkinCollectedView::Unlock() {
    if (ShopManager* shop = ShopManager::Instance())
        if (collected) shop->UnlockItem(collected);
}

void BreakableSkinCollectedView::NoThanks() {
    if (m_Claiming) return;
    Hide();
}

void BreakableSkinCollectedView::Hide() {
    if (m_Shown)
        if (PopupService* popups = PopupService::Instance())
            if (popups->openName() == kName) popups->Close();
    m_Shown = false;
    _group = nullptr;
    _skinImages.clear();
}

void BreakableSkinCollectedView::RegisterGallery() {
    GalleryRegistry::Register("BreakableSkinCollectedView", {{"", [](std::string& error) {
                                  BreakableSkinCollectedView* view = Instance();
                                  ShopManager* shop = ShopManager::Instance();
                                  const Item* item = shop ? shop->NextItemToUnlock() : nullptr;
                                  if (!view || !item) {
                                      error = view ? "the shop has no locked skin to show" : "the game scene has no skin prize popup";
                                      return false;
                                  }
                                  view->Show(item);
                                  return UIDriver::WaitUntilReady(NoThanksPath(), 2.f, &error);
                              }}});
}
