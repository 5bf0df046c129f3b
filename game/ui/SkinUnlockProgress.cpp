#include "game/ui/SkinUnlockProgress.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/core/StarManager.h"
#include "game/run/GameManager.h"
#include "game/ui/SkinUnlockPopUp.h"
#include "game/ui/StartScreen.h"
#include "game/ui/WinView.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"

namespace {
constexpr float kIcon = 110.f;
constexpr Vector2 kBar{320.f, 80.f};
}  // namespace

SkinUnlockProgress* SkinUnlockProgress::Create(Transform* parent) {
    BoxContainer* row = UIBuilder::HBox(parent, {.name = "SkinGauge", .separation = 16.f, .horizontal = SizeFlags::ShrinkCenter,
                                                 .vertical = SizeFlags::ShrinkCenter});
    auto* gauge = row->gameObject()->AddComponent<SkinUnlockProgress>();
    // The skin in a holder of its size: a sprite alone would ask the row for its natural size.
    RectTransform* holder = UIBuilder::Element(row->transform(), "Icon", {kIcon, kIcon});
    UIBuilder::SetLayout(holder, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = {kIcon, kIcon}});
    gauge->_iconImage = UIBuilder::Image(holder, {.name = "Skin", .raycastTarget = false, .stretch = true});
    RectTransform* bar = UIBuilder::Element(row->transform(), "Bar", kBar);
    UIBuilder::SetLayout(bar, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = kBar});
    UIBuilder::Image(bar, {.name = "Back", .style = "GaugeBack", .raycastTarget = false, .stretch = true});
    gauge->_maskImage = UIBuilder::Image(bar, {.name = "Fill", .style = "GaugeFill", .fillMethod = FillMethod::Horizontal, .fillAmount = 0.f,
                                               .raycastTarget = false, .stretch = true});
    gauge->_progressionText = UIBuilder::Text(bar, {.name = "Percent", .style = "SkinGaugeText", .autoSize = true, .stretch = true});
    return gauge;
}

void SkinUnlockProgress::Display(int value) {
    m_Current = value;
    if (_progressionText) _progressionText->text = Localization::GetTranslation("SkinUnlock.Progress", value);
    if (_maskImage) _maskImage->fillAmount = std::clamp(static_cast<float>(value) / 100.f, 0.f, 1.f);
}

void SkinUnlockProgress::ShowAnimation(int start, int finish, const Item* item, std::function<void()> onUnlocked) {
    start = std::max(start, 0);
    if (item && _iconImage) _iconImage->sprite = SkinPainter::SpriteFor(*item);
    Display(start);
    m_Filling = false;
    if (!gameObject()->activeSelf()) return;  // a hidden gauge shows no count
    m_Finish = std::clamp(finish, 0, 100);
    m_OnUnlocked = std::move(onUnlocked);
    if (m_Finish > start) {
        // One percent a step, the whole way in about a second.
        m_Step = 1.f / static_cast<float>(m_Finish - start);
        m_Clock = 0.f;
        m_Filling = true;
        return;
    }
    Display(m_Finish);
    if (m_Finish >= 100 && m_OnUnlocked) m_OnUnlocked();
}

void SkinUnlockProgress::Update() {
    if (!m_Filling) return;
    m_Clock += Time::deltaTime();
    while (m_Clock >= m_Step && m_Current < m_Finish) {
        m_Clock -= m_Step;
        Display(m_Current + 1);
    }
    if (m_Current < m_Finish) return;
    // Settled on the target: the count never runs past it.
    m_Filling = false;
    if (m_Finish >= 100 && m_OnUnlocked) m_OnUnlocked();
}

SkinUnlockProgress::Target SkinUnlockProgress::TargetFor(ShopManager& shop, int startStars, int endStars) {
    // The skin the player was heading for when the level began: not owned
    // then. The level's own stars have unlocked the skins they reached by
    // now, so an owned skin priced above the stars before counts too.
    auto reachedThisLevel = [&](int price) { return price > startStars && price <= endStars; };
    Target out;
    int price = 0;
    // Cups, balls, hands in list order: among equal prices the earlier wins, as in the catalogue.
    for (ItemType kind : {ItemType::Cup, ItemType::Ball, ItemType::Hand}) {
        const auto* list = shop.GetAllOfType(kind);
        if (!list || ShopManager::IsUsingCurrency(kind)) continue;
        for (const Item* item : *list) {
            if (item->IsInOffer) continue;
            const int p = shop.GetPrice(item);
            if (shop.IsUnlocked(item) && !reachedThisLevel(p)) continue;
            if (!out.item || p < price) {
                out.item = item;
                price = p;
            }
        }
    }
    if (!out.item) return out;
    // The lower end: the dearest skin of the alternate kind (cups for balls,
    // balls for the rest) the player had before the level, when stars pay for that kind.
    const ItemType alternate = out.item->ItemType == ItemType::Ball ? ItemType::Cup : ItemType::Ball;
    int last = 0;
    if (const auto* list = shop.GetAllOfType(alternate); list && !ShopManager::IsUsingCurrency(alternate))
        for (const Item* item : *list) {
            const int p = shop.GetPrice(item);
            if (shop.IsUnlocked(item) && !reachedThisLevel(p) && p <= startStars) last = std::max(last, p);
        }
    if (price <= last) return out;
    out.from = (startStars - last) * 100 / (price - last);
    out.to = (endStars - last) * 100 / (price - last);
    return out;
}

bool SkinUnlockProgress::GalleryWin(int starsBefore, bool prompt, std::string& error) {
    const DrawerShopConfig before = RemoteConfigLoader::DrawerShopConfig;
    const bool promptBefore = RemoteConfigLoader::GeneralConfig.IsSkinUnlockedPromptEnabled;
    RemoteConfigLoader::DrawerShopConfig.Enabled = true;
    RemoteConfigLoader::DrawerShopConfig.ShowProgression = true;
    if (prompt) RemoteConfigLoader::GeneralConfig.IsSkinUnlockedPromptEnabled = true;
    auto restore = [&] {
        RemoteConfigLoader::DrawerShopConfig = before;
        RemoteConfigLoader::GeneralConfig.IsSkinUnlockedPromptEnabled = promptBefore;
    };
    PlayerPrefs::SetInt("cumulatedstars", starsBefore);
    const int loads = SceneManager::LoadCount();
    SceneManager::LoadScene(GameScenes::GameScene);
    if (!UIDriver::WaitUntilReady(StartScreen::kPlayPath, 5.f, &error) || SceneManager::LoadCount() == loads) {
        restore();
        return false;
    }
    UIDriver::Press(StartScreen::kPlayPath);
    Engine::RunHeadless(20);
    UIDriver::Release();
    Engine::RunHeadless(40);
    GameManager* game = GameManager::Instance();
    if (!game || !GeneralManager::Instance()->IsPlaying()) {
        error = "the play control did not start the level";
        restore();
        return false;
    }
    // Two stars, credited while playing: a skin priced in between unlocks in the level.
    const int value = game->m_GoalStar2 + (game->m_GoalStar3 - game->m_GoalStar2) / 2;
    game->FinalCollectBall(nullptr, 0, value, value, true);
    game->EndGame();
    WinView* view = WinView::Instance();
    for (int i = 0; i < 600 && !(view && view->IsShown()); ++i) Engine::RunHeadless(1);
    // The prompt's turn comes after the stars and the leaderboard's climb.
    // The gauge's skin popup, closed as a player would, lets the prompt come.
    if (prompt)
        for (int i = 0; i < 1200 && view && !view->IsSequenceDone() && !GameObject::Find("SkinUnlockedScreen"); ++i) {
            PopupService* popups = PopupService::Instance();
            if (popups && popups->openName() == SkinUnlockPopUp::kName && view->m_UnlockPopUp) view->m_UnlockPopUp->Close();
            Engine::RunHeadless(1);
        }
    restore();
    if (!view || !view->IsShown()) {
        error = "the win screen did not show";
        return false;
    }
    return true;
}

void SkinUnlockProgress::RegisterGallery() {
    GalleryRegistry::Register(
        "SkinUnlockProgress",
        {{"filling",
          [](std::string& error) {
              if (!GalleryWin(31, false, error)) return false;
              Engine::RunHeadless(80);
              return true;
          }},
         {"popup", [](std::string& error) {
              if (!GalleryWin(18, false, error)) return false;
              PopupService* popups = PopupService::Instance();
              const std::string equip = (popups ? popups->gameObject()->name() : std::string("Popups")) + "/" +
                                        SkinUnlockPopUp::kName + "/Window/Card/Column/Equip";
              return UIDriver::WaitUntilReady(equip, 4.f, &error);
          }}});
}
