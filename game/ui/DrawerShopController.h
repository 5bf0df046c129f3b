// The skin shop of the menu: three buttons in the main menu's feature row
// open a drawer of balls, cups or hands over the level; the player wears an
// owned skin by selecting it. Skins are earned: whenever the star total
// reaches a skin's price it unlocks by itself and its kind's button gets a
// dot (from the next scene load on, until that drawer is opened). Cups are
// bought with coins instead while a coin feature prices them
// (ShopManager::IsUsingCurrency): their entries show a coin price and a buy
// button, and the stars never unlock them.
//
// With the flag Shop off the whole interface is removed as it is created
// and nothing is checked. Rebuilt with every load of the game scene.
//
//   ShowBalls() / ShowBuckets() / ShowHands()   open a drawer (the buttons)
//   CloseAll()                                  the drawer's close button
//   RefreshView()                               after a skin was granted elsewhere
#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/foundation/PersistentBool.h"
#include "game/ui/DrawerShopView.h"
#include "game/ui/View.h"

class CanvasGroup;
class GameObject;
class MainMenuView;
class Text;
struct Item;

class DrawerShopController : public View<> {
public:
    static constexpr const char* kCanvasName = "DrawerShop";
    // The buttons, in the main menu's feature row.
    static constexpr const char* kBallButtonPath = "StartScreen/FeatureArea/Column/Features/ShopButtons/BallButton";
    static constexpr const char* kCupButtonPath = "StartScreen/FeatureArea/Column/Features/ShopButtons/CupButton";
    static constexpr const char* kHandButtonPath = "StartScreen/FeatureArea/Column/Features/ShopButtons/HandButton";
    static constexpr const char* kClosePath = "DrawerShop/Panel/SafeArea/Drawer/Column/Header/Close";
    // "<kDrawersPath>/Balls|Cups|Hands/List/Content/<skin ID>/Card/Column/Controls/Select|Buy", ".../Row/Previous|Next"
    static constexpr const char* kDrawersPath = "DrawerShop/Panel/SafeArea/Drawer/Column/Drawers";

    PersistentBool _isCupUnlocked{"IsCupUnlocked"};
    PersistentBool _isBallUnlocked{"IsBallUnlocked"};
    PersistentBool _isHandUnlocked{"IsHandUnlocked"};
    DrawerShopView::ItemTemplate m_itemPrefab;
    GameObject* ParentObj = nullptr;  // the drawer's canvas
    GameObject* m_Buttons = nullptr;  // the three buttons' row in the main menu
    CanvasGroup* _canvasGroup = nullptr;
    DrawerShopView* m_ballView = nullptr;
    DrawerShopView* m_bucketView = nullptr;
    DrawerShopView* m_handsView = nullptr;
    GameObject* CupButton = nullptr;
    GameObject* BallButton = nullptr;
    GameObject* HandButton = nullptr;
    GameObject* CupNotification = nullptr;
    GameObject* BallNotification = nullptr;
    GameObject* HandNotification = nullptr;
    Text* _titleText = nullptr;

    // Shows or hides the three buttons (the hand button only while HandSkins is on).
    void SetVisibility(bool show);
    void Initialize();
    void CheckForUnlocks();
    void ShowBalls();
    void ShowBuckets();
    void ShowHands();
    void CloseAll();
    void RefreshView();
    // Takes the price in coins and unlocks the skin in one store
    // transaction; nothing when the coins are short, the skin is owned or
    // it is not a coin item.
    void BuyItem(const Item* item);
    // Wears an owned skin (a skin not owned changes and sends nothing).
    void OnCollectibleSelect(const Item* item);
    void StarCollected();
    void OnGameStateChanged();

    bool IsOpen() const;
    // The drawer of a kind.
    DrawerShopView* ViewOf(ItemType kind) const;

    void Awake() override;
    void Start() override;

    // The drawer's canvas (hidden) and the buttons in the menu's feature row.
    static DrawerShopController* Create(MainMenuView* menu);
    // Its gallery states: the ball drawer open, the cup drawer with coin prices.
    static void RegisterGallery();

private:
    void Open(DrawerShopView* drawer, const std::string& title, const PersistentBool& flag, GameObject* dot);
    void ShowPanel(bool show);
    Routine DeactivateDrawersAfterAFrame();
    // The extra-ball offer stays out of sight while a drawer is open.
    void TemporaryHideExtraBallOffer(bool hide);
};
