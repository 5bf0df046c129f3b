/*
 * Offers a collected skin in a popup and unlocks it through an advert. Awake subscribes to the
 * GameManager's event, which leads to Show; Show records the item and gives PopupService a builder
 * for the window. The claim button leads to ClaimCollectible, whose advert callbacks call Unlock
 * and Hide, and the other button goes through NoThanks to Hide. Two flags steer this: m_Shown
 * drops a second Show and makes late claims harmless, and m_Claiming blocks both buttons while an
 * advert is pending.
 */
#include "game/ui/BreakableSkinCollectedView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"
#include "game/ui/ThemeMetrics.h"

namespace {
// The path has to match the element names used by the builder in Show, so renaming Card, Column or
// a button there means changing it here too. "Claim" gives
// Popups/SkinPrize/Window/Card/Column/Claim.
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
    // A request that arrives while the popup is shown is dropped, not queued, so the first item
    // stays the one being offered.
    if (!collectible || !popups || m_Shown) return;
    collected = collectible;
    m_Shown = true;
    _skinImages.clear();
    const std::string sprite = SkinPainter::SpriteFor(*collectible);
    Ref<BreakableSkinCollectedView> self = this;
    // The builder copies the sprite name and holds a Ref to the view, so it does not depend on
    // Show's locals or on the view still being there.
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
        Image* skin = UIBuilder::Image(column, {.name = "Skin", .sprite = sprite, .size = {220.f, 220.f}, .raycastTarget = false});
        UIBuilder::SetLayout(skin->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {220.f, 220.f}});
        self->_skinImages.push_back(skin);
        Text* body = UIBuilder::Text(column, {.name = "Body", .text = Localization::GetTranslation("SkinPrize.Body"),
                                              .style = "Body", .autoSize = true});
        UIBuilder::SetLayout(body->rectTransform(), {.minimumSize = {0.f, ThemeMetrics::LineHeight("Body")}});
        Button* claim = UIBuilder::Button(column, {.name = "Claim", .label = Localization::GetTranslation("SkinPrize.Claim"),
                                                   .style = "ButtonPrimary", .size = {520, 140}, .icon = "icon_video"});
        UIBuilder::SetLayout(claim->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {520, 140}});
        claim->onClick.Add(claim, [self] {
            if (self) self->ClaimCollectible();
        });
        Button* no = UIBuilder::Button(column, {.name = "NoThanks", .label = Localization::GetTranslation("SkinPrize.NoThanks"),
                                                .style = "ButtonSecondary", .size = {400, 100}});
        UIBuilder::SetLayout(no->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {400, 100}});
        no->onClick.Add(no, [self] {
            if (self) self->NoThanks();
        });
    });
}

// Picks the advert in a fixed order: a rewarded video if allowed and ready, else an interstitial
// if allowed and ready. With both allowed but no video ready, for instance, the interstitial
// plays.
void BreakableSkinCollectedView::ClaimCollectible() {
    if (!m_Shown || m_Claiming) return;
    const BreakableMysteryPrize& prize = RemoteConfigLoader::MysteryPrize;
    Ref<BreakableSkinCollectedView> self = this;
    if (prize.UseRV && Tavlor::IsRewardedVideoAvailable()) {
        // The flag is set before the advert is requested, so a callback that fires during the call
        // still clears it last; set afterwards, it would stay on and block both buttons.
        m_Claiming = true;
        Tavlor::ShowRewardedVideo(
            [self](bool success) {
                if (!self) return;
                self->m_Claiming = false;
                // A video that reports failure closes the popup without unlocking, so the offer
                // ends there.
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
                // This callback carries no result, so its arrival alone grants the skin.
                self->Unlock();
                self->Hide();
            },
            true, nullptr);
    }
    // Otherwise no advert can be shown: the popup stays, and "no thanks" closes it.
}

void BreakableSkinCollectedView::Unlock() {
    // The item is read from `collected`, which Hide leaves in place. It is a plain pointer that
    // this view does not own, so the item has to outlive the advert.
    if (ShopManager* shop = ShopManager::Instance())
        if (collected) shop->UnlockItem(collected);
}

void BreakableSkinCollectedView::NoThanks() {
    // During an advert the popup stays open, since the pending callback is what unlocks and
    // closes.
    if (m_Claiming) return;
    Hide();
}

// Can be called with nothing shown, as Awake does: it then only resets the fields. The name check
// keeps it from closing another popup that has opened in the meantime. The window's pointers are
// dropped here because they refer to elements of the popup being closed.
void BreakableSkinCollectedView::Hide() {
    if (m_Shown)
        if (PopupService* popups = PopupService::Instance())
            if (popups->openName() == kName) popups->Close();
    m_Shown = false;
    _group = nullptr;
    _skinImages.clear();
}

namespace {
// Two mystery walls in view over the first step: one with its stars, one
// with a skin (the prize record and the adverts are set for the picture and
// put back).
bool StageMysteryWalls(std::string& error) {
    const Prefab* prefab = Prefab::Get("BreakableWall");
    GameManager* game = GameManager::Instance();
    // This exit comes before any setting is touched, so there is nothing to put back.
    if (!prefab || !game || game->m_BallBucketList.empty()) {
        error = "the game scene has no level with a first cup to show the walls under";
        return false;
    }
    // These are copies, not references, because the live values are overwritten below and restored
    // from them.
    const BreakableMysteryPrize prize = RemoteConfigLoader::MysteryPrize;
    const bool shop = RemoteConfigLoader::DrawerShopConfig.Enabled;
    const PublisherSettings ads = Tavlor::Settings();
    PublisherSettings withAds = ads;
    withAds.TestAds = true;
    Tavlor::SetSettings(withAds);
    RemoteConfigLoader::DrawerShopConfig.Enabled = true;
    const Vector3 cup = game->m_BallBucketList.front()->transform()->position();
    for (int i = 0; i < 2; ++i) {
        // The first wall gets a star chance of 1 and an item chance of 0, the second the reverse,
        // so each Init sees only one kind of prize as possible.
        RemoteConfigLoader::MysteryPrize.StarChance = i == 0 ? 1.f : 0.f;
        RemoteConfigLoader::MysteryPrize.ItemChance = i == 0 ? 0.f : 1.f;
        // With the first cup at (0, 0, 0), the walls stand at (-3.5, -9, 0) and (3.5, -9, 0).
        GameObject* g = Instantiate(prefab, cup + Vector3(i == 0 ? -3.5f : 3.5f, -9.f, 0.f));
        if (auto* wall = g ? g->GetComponent<BreakableWall>() : nullptr) wall->Init(10, 4.5f, 1.f, true);
    }
    // Restoring has to wait until both walls have run Init, which is called while the staged
    // values are in force.
    RemoteConfigLoader::MysteryPrize = prize;
    RemoteConfigLoader::DrawerShopConfig.Enabled = shop;
    Tavlor::SetSettings(ads);
    return true;
}
}  // namespace

void BreakableSkinCollectedView::RegisterGallery() {
    GalleryRegistry::Register("MysteryWall", {{"", StageMysteryWalls}});
    GalleryRegistry::Register("BreakableSkinCollectedView", {{"", [](std::string& error) {
                                  BreakableSkinCollectedView* view = Instance();
                                  ShopManager* shop = ShopManager::Instance();
                                  const Item* item = shop ? shop->NextItemToUnlock() : nullptr;
                                  if (!view || !item) {
                                      error = view ? "the shop has no locked skin to show" : "the game scene has no skin prize popup";
                                      return false;
                                  }
                                  view->Show(item);
                                  // Show returns nothing when it declines, so waiting for the
                                  // popup's last button is what tells the gallery whether the
                                  // window really opened.
                                  return UIDriver::WaitUntilReady(NoThanksPath(), 2.f, &error);
                              }}});
}
