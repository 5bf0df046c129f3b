/*
 * Builds the skin shop and runs it: Create makes the hidden drawer canvas and the menu buttons,
 * Awake ties them to the game's events, and Initialize fills the three drawers from ShopManager. A
 * tap inside an entry travels up through its DrawerShopView to BuyItem or OnCollectibleSelect
 * here, which change the shop; the entries then read the result back through Refresh. Stored
 * flags, one for each kind, carry the dots from one scene load to the next. Create must have set
 * the views and the entry template before Awake runs. The last part sets up the gallery states.
 */
#include "game/ui/DrawerShopController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/FeatureManager.h"
#include "game/config/Localization.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/SortingOrders.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/core/StarManager.h"
#include "game/publishing/AnalyticsManager.h"
#include "game/retention/RewardHandler.h"
#include "game/run/GameManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"
#include "game/ui/DrawerShopItemView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RVAddMoreBallsView.h"
#include "game/ui/ThemeMetrics.h"

namespace {
constexpr Vector2 kMenuButton{160.f, 160.f};
constexpr float kDot = 48.f;

// A menu button showing the worn skin of its kind, with its notification dot.
::Button* MenuButton(Transform* row, const char* name, ItemType kind, GameObject*& dot) {
    ::Button* b = UIBuilder::Button(row, {.name = name, .style = "ButtonIcon", .size = kMenuButton, .icon = "icon_shop"});
    // The minimum size keeps the button at 160 by 160 in the row, which would otherwise be free to
    // squeeze or widen it.
    UIBuilder::SetLayout(b->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = kMenuButton});
    if (ShopManager* shop = ShopManager::Instance())
        if (const Item* worn = shop->CurrentlySelected(kind))
            if (Transform* icon = b->transform()->Find("Icon")) {
                auto* image = icon->gameObject()->GetComponent<Image>();
                image->sprite = SkinPainter::SpriteFor(*worn);
                // A skin carries its own colours, so the tint meant for the plain shop icon is
                // switched off and the image colour is white, which leaves the sprite as painted.
                image->iconTint = false;
                image->themeType = "";
                image->color = Color::white();
            }
    // Anchored to the button's corner and moved 14 units on both axes. It takes no touches, so a
    // tap on the dot still reaches the button beneath it.
    Image* badge = UIBuilder::Image(b, {.name = "Dot", .style = "ShopDot", .size = {kDot, kDot}, .raycastTarget = false,
                                        .anchor = {1.f, 1.f}, .position = {-14.f, -14.f}});
    // Handed back through the reference so that Create stores it in the controller's own field;
    // Awake and Open switch the dot through that field later.
    dot = badge->gameObject();
    return b;
}
}  // namespace

// DrawerShop [Panel [Backdrop, SafeArea [Drawer [Column [Header [Title, Close], Drawers [Balls, Cups, Hands]]]]]];
// StartScreen/.../Features/ShopButtons [BallButton, CupButton, HandButton].
DrawerShopController* DrawerShopController::Create(MainMenuView* menu) {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Drawer);
    // The controller sits on the canvas object itself, so destroying ParentObj in Awake takes the
    // controller with it.
    auto* controller = canvas->gameObject()->AddComponent<DrawerShopController>();
    controller->ParentObj = canvas->gameObject();
    // DrawerShopView::Fill calls this once for each skin it shows. It has to be set before
    // Initialize, because Fill gives up on an empty template and the drawer would stay without
    // entries.
    controller->m_itemPrefab = [](Transform* parent) { return DrawerShopItemView::Create(parent); };
    CanvasGroup* panel = UIBuilder::Panel(canvas->transform(), "Panel");
    controller->_canvasGroup = panel;
    UIBuilder::Image(panel, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    const float pad = ThemeMetrics::Padding("Panel");
    SafeAreaPanel* area = UIBuilder::SafeArea(panel->transform(), {.name = "SafeArea", .margins = {.left = 24.f, .top = 24.f, .right = 24.f, .bottom = 24.f}});
    // The drawer sits at the bottom, within the thumb's reach.
    MarginContainer* drawer = UIBuilder::Margin(area->transform(), {.name = "Drawer", .margins = Margins::All(pad),
                                                                    .vertical = SizeFlags::ShrinkEnd});
    drawer->gameObject()->AddComponent<Image>();
    UIBuilder::SetStyle(drawer, "Panel");
    BoxContainer* column = UIBuilder::VBox(drawer->transform(), {.name = "Column", .separation = ThemeMetrics::Separation("Panel"),
                                                                  .alignment = BoxAlignment::Center});
    BoxContainer* header = UIBuilder::HBox(column->transform(), {.name = "Header", .separation = 20.f});
    controller->_titleText = UIBuilder::Text(header, {.name = "Title", .style = "Title", .size = {600.f, 150.f}, .autoSize = true});
    UIBuilder::SetLayout(controller->_titleText->rectTransform(), {.horizontal = SizeFlags::Fill | SizeFlags::Expand,
                                                                   .minimumSize = {600.f, 150.f}});
    ::Button* close = UIBuilder::Button(header, {.name = "Close", .style = "ButtonIcon", .size = {140.f, 140.f}, .icon = "icon_close"});
    UIBuilder::SetLayout(close->rectTransform(), {.horizontal = SizeFlags::ShrinkEnd, .vertical = SizeFlags::ShrinkCenter,
                                                  .minimumSize = {140.f, 140.f}});
    // Closing goes through CloseAll rather than just hiding the panel, so that the extra-ball
    // offer comes back as well.
    close->onClick.Add(controller, [controller] { controller->CloseAll(); });
    RectTransform* drawers = UIBuilder::Element(column->transform(), "Drawers", {0.f, 0.f});
    controller->m_ballView = DrawerShopView::Create(drawers->transform(), "Balls");
    controller->m_bucketView = DrawerShopView::Create(drawers->transform(), "Cups");
    controller->m_handsView = DrawerShopView::Create(drawers->transform(), "Hands");
    // The three drawers share one place; the tallest gives the room.
    UIBuilder::SetLayout(drawers, {.horizontal = SizeFlags::Fill, .minimumSize = {0.f, 280.f + 24.f + DrawerShopItemView::kHeight}});
    // Each drawer is stretched over the same element, so they lie on top of one another; Open
    // keeps a single one active.
    for (DrawerShopView* d : {controller->m_ballView, controller->m_bucketView, controller->m_handsView})
        d->GetComponent<RectTransform>()->Stretch();

    // Without a menu or its feature row the drawer is still built, but the button and dot fields
    // stay null. That is why SetVisibility, Open and Awake test them before use.
    if (menu && menu->m_Features) {
        BoxContainer* row = UIBuilder::HBox(menu->m_Features->transform(), {.name = "ShopButtons", .separation = 30.f,
                                                                            .horizontal = SizeFlags::ShrinkCenter});
        // This row hangs under the main menu and not under the shop's canvas, so Awake has to
        // destroy it separately when the shop is off.
        controller->m_Buttons = row->gameObject();
        ::Button* ball = MenuButton(row->transform(), "BallButton", ItemType::Ball, controller->BallNotification);
        ball->onClick.Add(controller, [controller] { controller->ShowBalls(); });
        ::Button* cup = MenuButton(row->transform(), "CupButton", ItemType::Cup, controller->CupNotification);
        cup->onClick.Add(controller, [controller] { controller->ShowBuckets(); });
        ::Button* hand = MenuButton(row->transform(), "HandButton", ItemType::Hand, controller->HandNotification);
        hand->onClick.Add(controller, [controller] { controller->ShowHands(); });
        controller->BallButton = ball->gameObject();
        controller->CupButton = cup->gameObject();
        controller->HandButton = hand->gameObject();
    }
    return controller;
}

// The order matters: the panel is hidden first, then the events are joined, the buttons and dots
// take their state, and Initialize fills the drawers last. With the shop off it returns before
// joining an event, so nothing later calls into the removed interface.
void DrawerShopController::Awake() {
    if (!FeatureManager::IsOn(&FeatureConfiguration::Shop)) {
        // No shop in this game: its interface goes, nothing is checked.
        if (m_Buttons) Object::Destroy(m_Buttons);
        // Cleared so that SetVisibility's null checks skip buttons that have been destroyed.
        m_Buttons = BallButton = CupButton = HandButton = nullptr;
        if (ParentObj) Object::Destroy(ParentObj);
        return;
    }
    // Hidden by transparency, not by deactivating: the drawers stay active for the moment, so
    // their lists can lay themselves out before DeactivateDrawersAfterAFrame switches them off.
    ShowPanel(false);
    if (StarManager* stars = StarManager::Instance()) stars->OnStarCollected.Add(this, [this] { StarCollected(); });
    if (GeneralManager* general = GeneralManager::Instance()) {
        // A won and a lost level lead to the same check, since the coin total may have changed in
        // both cases.
        general->OnGameWin.Add(this, [this] { OnGameStateChanged(); });
        general->OnGameLose.Add(this, [this] { OnGameStateChanged(); });
    }
    if (GameManager* game = GameManager::Instance()) {
        // The buttons belong to the time between a level being built and the play starting; these
        // two events bracket it.
        game->LevelCreated.Add(this, [this] { SetVisibility(true); });
        game->GameStarted.Add(this, [this] { SetVisibility(false); });
    }
    // A skin granted elsewhere (a reward, a prize) shows in the drawers at once, worn when the reward wears it.
    if (ShopManager* shop = ShopManager::Instance()) shop->ItemUnlocked.Add(this, [this](const Item*) { RefreshView(); });
    // The callback holds no pointer to this controller but looks one up when called. The scene is
    // rebuilt on each load, so a captured pointer would outlive its object; with no shop in the
    // scene the call does nothing.
    RewardHandler::SetDrawerShopRefresh([] {
        if (DrawerShopController* shop = FindObjectOfType<DrawerShopController>()) shop->RefreshView();
    });
    // The scene opens in the menu, usually after its level was built.
    GeneralManager* general = GeneralManager::Instance();
    // LevelCreated may already have been raised before this object subscribed, so the state is
    // read directly here. With no GeneralManager the menu is assumed and the buttons show.
    SetVisibility(!general || general->State() == GameState::Menu);

    // The dots are read from the stored flags before Initialize runs its unlock check. A skin
    // unlocked by that check therefore sets the flag now, while its dot appears with the next
    // load.
    if (CupNotification) CupNotification->SetActive(_isCupUnlocked.Value());
    if (BallNotification) BallNotification->SetActive(_isBallUnlocked.Value());
    if (HandNotification) HandNotification->SetActive(_isHandUnlocked.Value());
    Initialize();
}

void DrawerShopController::Start() {
    // Awake has already asked for the canvas to be destroyed in this case, so there are no lists
    // left to wait for.
    if (!FeatureManager::IsOn(&FeatureConfiguration::Shop)) return;
    StartCoroutine(DeactivateDrawersAfterAFrame());
}

Routine DrawerShopController::DeactivateDrawersAfterAFrame() {
    // One frame for the lists to lay their entries out, then out of sight.
    co_await NextFrame{};
    // The player may have opened a drawer during that frame. Open has then already chosen which
    // drawer is active, and going on would blank it under the visible panel.
    if (IsOpen()) co_return;
    for (DrawerShopView* d : {m_ballView, m_bucketView, m_handsView})
        if (d) d->gameObject()->SetActive(false);
}

void DrawerShopController::SetVisibility(bool show) {
    if (BallButton) BallButton->SetActive(show);
    if (CupButton) CupButton->SetActive(show);
    // Hands need a second condition: asking to show the buttons does not bring this one up while
    // HandSkins is off.
    if (HandButton) HandButton->SetActive(show && FeatureManager::IsOn(&FeatureConfiguration::HandSkins));
}

// Meant to run once for each build of the drawers: DrawerShopView::Fill appends to its list
// without clearing it, so a second call would show each skin twice.
void DrawerShopController::Initialize() {
    ShopManager* shop = ShopManager::Instance();
    for (DrawerShopView* d : {m_ballView, m_bucketView, m_handsView}) {
        if (!d) continue;
        // The drawers only pass on what their entries raise. The decision whether a skin may be
        // worn or bought is taken in this class, for all three kinds alike.
        d->onCollectibleSelected.Add(this, [this](const Item* i) { OnCollectibleSelect(i); });
        d->onCollectibleBought.Add(this, [this](const Item* i) { BuyItem(i); });
    }
    // Without a ShopManager the drawers stay empty but the interface still stands; CheckForUnlocks
    // below returns early in that case.
    if (shop) {
        const struct {
            DrawerShopView* view;
            ItemType kind;
        } fills[] = {{m_ballView, ItemType::Ball}, {m_bucketView, ItemType::Cup}, {m_handsView, ItemType::Hand}};
        for (const auto& f : fills)
            if (const auto* list = shop->GetAllOfType(f.kind); list && f.view) f.view->Fill(m_itemPrefab, *list, f.kind);
    }
    // Comes after the filling, because its closing RefreshView can only update entries that exist.
    CheckForUnlocks();
}

// Compares the price of each skin not yet owned with the whole star or coin total; nothing is
// spent here. With 17 stars, skins priced 10 and 17 unlock together and one priced 20 waits. With
// 260 coins, a coin skin priced 150 raises the flag but stays locked until BuyItem.
void DrawerShopController::CheckForUnlocks() {
    if (!FeatureManager::IsOn(&FeatureConfiguration::Shop)) return;
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    StarManager* starManager = StarManager::Instance();
    CurrencyManager* currency = CurrencyManager::Instance();
    // A missing manager counts as a total of zero, so a skin with a price above zero cannot unlock
    // or raise a dot through it.
    const int stars = starManager ? starManager->CumulatedStars() : 0;
    const int coins = currency ? currency->CumulatedCoins() : 0;
    // The flags are held by reference, so the loop writes the controller's stored flags and not
    // copies of them.
    const struct {
        ItemType kind;
        const PersistentBool& flag;
    } kinds[] = {{ItemType::Cup, _isCupUnlocked}, {ItemType::Ball, _isBallUnlocked}, {ItemType::Hand, _isHandUnlocked}};
    for (const auto& k : kinds) {
        const auto* list = shop->GetAllOfType(k.kind);
        if (!list) continue;
        // A coin item is only ever bought: affording it sets the dot, the stars never unlock it.
        const bool coinsPay = ShopManager::IsUsingCurrency(k.kind);
        for (const Item* item : *list) {
            // A skin kept for an offer comes only through that offer.
            if (item->IsInOffer || shop->IsUnlocked(item)) continue;
            const int price = shop->GetPrice(item);
            if (price > (coinsPay ? coins : stars)) continue;
            // A star skin raises this once, as it is owned from the next line on and skipped
            // afterwards. A coin skin raises it again at each check for as long as it is
            // affordable and not bought, even after the drawer was opened.
            k.flag.SetValue(true);
            if (!coinsPay) shop->UnlockItem(item);
        }
    }
    // Needed even when nothing was unlocked: the entries print the star total and offer the buy
    // button by the coin total, and either may have moved.
    RefreshView();
}

// The three settings go together. Transparency alone would leave an unseen panel that still
// catches the touches meant for the menu below. The object stays active, so the controller's
// coroutine and event handlers go on working.
void DrawerShopController::ShowPanel(bool show) {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = show ? 1.f : 0.f;
    _canvasGroup->interactable = show;
    _canvasGroup->blocksRaycasts = show;
}

// The panel's transparency is the only record of being open, so there is no second flag to keep in
// step with ShowPanel.
bool DrawerShopController::IsOpen() const { return _canvasGroup && _canvasGroup->alpha > 0.f; }

DrawerShopView* DrawerShopController::ViewOf(ItemType kind) const {
    switch (kind) {
        case ItemType::Ball: return m_ballView;
        case ItemType::Cup: return m_bucketView;
        case ItemType::Hand: return m_handsView;
    }
    // Reached for a value that none of the cases covers; callers have to expect null.
    return nullptr;
}

// Shared by the three buttons, and also fit for changing from one drawer to another, since it
// deactivates the other two. Entries are refreshed first so that the panel appears with current
// totals and prices.
void DrawerShopController::Open(DrawerShopView* drawer, const std::string& title, const PersistentBool& flag, GameObject* dot) {
    RefreshView();
    ShowPanel(true);
    if (_titleText) _titleText->text = title;
    for (DrawerShopView* d : {m_ballView, m_bucketView, m_handsView})
        if (d) d->gameObject()->SetActive(d == drawer);
    // After the activation above, because the list should be live when it is sent to the worn
    // skin.
    if (drawer) drawer->ScrollToSkin();
    // The stored flag and the visible dot are cleared together. Clearing just the dot would bring
    // it back with the next scene load.
    flag.SetValue(false);
    if (dot) dot->SetActive(false);
    TemporaryHideExtraBallOffer(true);
}

void DrawerShopController::ShowBalls() { Open(m_ballView, Localization::GetTranslation("Shop.Balls"), _isBallUnlocked, BallNotification); }
void DrawerShopController::ShowBuckets() { Open(m_bucketView, Localization::GetTranslation("Shop.Cups"), _isCupUnlocked, CupNotification); }
void DrawerShopController::ShowHands() { Open(m_handsView, Localization::GetTranslation("Shop.Hands"), _isHandUnlocked, HandNotification); }

// The counterpart of Open: what Open hides is shown again, and the drawers go inactive.
// Deactivating one runs DrawerShopView::OnDisable, which moves its list back to the worn skin.
void DrawerShopController::CloseAll() {
    ShowPanel(false);
    TemporaryHideExtraBallOffer(false);
    for (DrawerShopView* d : {m_ballView, m_bucketView, m_handsView})
        if (d) d->gameObject()->SetActive(false);
}

// Reads the shop anew for all three drawers, the inactive ones too. It raises no event and changes
// no ownership, so handlers such as the one for ItemUnlocked can call it without starting a loop.
void DrawerShopController::RefreshView() {
    for (DrawerShopView* d : {m_ballView, m_bucketView, m_handsView})
        if (d) d->Refresh();
}

// Gives no result to its caller: DrawerShopItemView::Buy finds out by asking whether the skin is
// owned afterwards. With 260 coins a skin priced 150 leaves 110, while one priced 300 changes
// nothing.
void DrawerShopController::BuyItem(const Item* item) {
    ShopManager* shop = ShopManager::Instance();
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!shop || !currency || !item) return;
    // Stops a repeated tap from charging twice for a skin already owned, and keeps star skins from
    // being paid for with coins.
    if (shop->IsUnlocked(item) || !ShopManager::IsUsingCurrency(item->ItemType)) return;
    const int price = shop->GetPrice(item);
    if (currency->CumulatedCoins() < price) return;
    {
        // The coins and the skin change together: a crash between them loses neither.
        PlayerPrefs::Batch batch;
        currency->RemoveCoins(price);
        shop->UnlockItem(item);
        // On failure the method leaves before the event below, so a purchase that was not stored
        // is not counted as one.
        if (!batch.Commit()) {
            // Nothing was stored: the counter shows the stored coins again.
            currency->SetCumulatedCoins(PlayerPrefs::GetInt(CurrencyManager::COINS_PREF_KEY, 0));
            RefreshView();
            return;
        }
    }
    // The other entries change as well: after 260 coins drop to 110, a second skin priced 150 must
    // lose its buy button.
    RefreshView();
    if (item->ItemType == ItemType::Cup && FeatureManager::IsOn(&FeatureConfiguration::Currency))
        AnalyticsManager::Track("CupSkinPurchased", EventProperties{{"cup_name", item->Name}});
}

// Wearing a skin sends both the old and the new names, so the old ones have to be copied as text
// before SelectItem; afterwards CurrentlySelected already answers with the new skin. A kind with
// nothing selected gives an empty name.
void DrawerShopController::OnCollectibleSelect(const Item* item) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || !shop->IsUnlocked(item)) return;
    auto nameOf = [](const Item* i) { return i ? i->Name : std::string(); };
    const std::string previousBall = nameOf(shop->CurrentlySelected(ItemType::Ball));
    const std::string previousCup = nameOf(shop->CurrentlySelected(ItemType::Cup));
    shop->SelectItem(item);
    // Ball and cup are reported together, so the kind that was not touched carries the same name
    // as old and new.
    AnalyticsManager::SkinChanged(nameOf(shop->CurrentlySelected(ItemType::Ball)), previousBall,
                                  nameOf(shop->CurrentlySelected(ItemType::Cup)), previousCup);
    if (FeatureManager::IsOn(&FeatureConfiguration::HandSkins))
        AnalyticsManager::Track("HandSkinSelected", EventProperties{{"hand_name", nameOf(shop->CurrentlySelected(ItemType::Hand))}});
}

void DrawerShopController::StarCollected() { CheckForUnlocks(); }

void DrawerShopController::OnGameStateChanged() {
    // The coins change at the end of a level; the stars raise their own check.
    if (ShopManager::IsUsingCurrency(ItemType::Cup)) CheckForUnlocks();
}

// Does nothing when the scene has no such offer. Open passes true and CloseAll false, so the two
// must stay paired or the offer remains hidden.
void DrawerShopController::TemporaryHideExtraBallOffer(bool hide) {
    if (RVAddMoreBallsView* offer = RVAddMoreBallsView::Instance()) offer->TemporaryHide(hide);
}

namespace {
// A game scene built with the shop on (and coins pricing the cups when
// asked), whatever the publisher's settings say; the records are put back
// once the drawer is built, so the states after it see the game as set up.
DrawerShopController* SceneWithShop(bool coins, std::string& error) {
    const DrawerShopConfig shopBefore = RemoteConfigLoader::DrawerShopConfig;
    const CurrencyConfig coinsBefore = RemoteConfigLoader::CurrencyConfig;
    // Worked out before the settings are overwritten below, since afterwards they would always
    // look switched on. A reload is needed because the shop flag is read in Awake and an entry's
    // kind of price is fixed when it is filled.
    const bool reload = !shopBefore.Enabled || (coins && !ShopManager::IsUsingCurrency(ItemType::Cup));
    RemoteConfigLoader::DrawerShopConfig.Enabled = true;
    if (coins) RemoteConfigLoader::CurrencyConfig.IsEnabled = true;
    DrawerShopController* controller = FindObjectOfType<DrawerShopController>();
    if (reload || !controller) {
        const int loads = SceneManager::LoadCount();
        SceneManager::LoadScene(GameScenes::GameScene);
        // Waits at most 600 rounds for a finished load, a controller and the menu state. The load
        // count is part of the test because the old scene's controller would otherwise satisfy it
        // at once.
        for (int i = 0; i < 600 && !(SceneManager::LoadCount() > loads && FindObjectOfType<DrawerShopController>() &&
                                     GeneralManager::Instance() && GeneralManager::Instance()->State() == GameState::Menu);
             ++i)
            Engine::RunHeadless(1);
        controller = FindObjectOfType<DrawerShopController>();
    }
    // Some skins earned, some still on their way.
    if (StarManager* stars = StarManager::Instance()) stars->SetCumulatedStars(17);
    if (coins)
        if (CurrencyManager* currency = CurrencyManager::Instance()) currency->SetCumulatedCoins(260);
    // These frames run while the forced settings still hold; the restore has to stay below them.
    Engine::RunHeadless(2);
    RemoteConfigLoader::DrawerShopConfig = shopBefore;
    RemoteConfigLoader::CurrencyConfig = coinsBefore;
    // The null result, with this text, makes the gallery state fail instead of tapping buttons
    // that do not exist.
    if (!controller) error = "the game scene has no skin shop";
    return controller;
}
}  // namespace

void DrawerShopController::RegisterGallery() {
    // Makes the function for one state. The inner one captures by value because it runs long after
    // RegisterGallery has returned; the button path is a constant of the class and stays valid.
    auto open = [](bool coins, const char* button) {
        return [coins, button](std::string& error) {
            if (!SceneWithShop(coins, error)) return false;
            if (!UIDriver::WaitUntilReady(button, 2.f, &error) || !UIDriver::Tap(button, &error)) return false;
            Engine::RunHeadless(3);
            // One entry on: an owned skin in the middle, one still to earn or buy beside it.
            const std::string next = std::string(kDrawersPath) + (coins ? "/Cups" : "/Balls") + "/Row/Next";
            if (!UIDriver::WaitUntilReady(next, 2.f, &error) || !UIDriver::Tap(next, &error)) return false;
            // Gives the list time to finish the move that the tap on Next started, so the state is
            // not caught halfway.
            Engine::RunHeadless(40);
            return true;
        };
    };
    GalleryRegistry::Register("DrawerShopView", {{"Ball", open(false, kBallButtonPath)}, {"CupCoins", open(true, kCupButtonPath)}});
}
