/*
 * Shows and hides the floating reward bubble as the game state changes, and builds it when no
 * controller is live. The state arrives through CoreHooks::RewardBubblePhase, passes
 * OnGamePhaseRequested and reaches TryShow, which checks the flag, the next skin, the settings,
 * the level rule and the video. A pop comes back through OnPopped, which stores the level the next
 * CanShow counts from. Setup needs the bubble to be assigned: Awake runs it when the bubble is
 * already there, otherwise Create does so after handing it over.
 */
#include "game/retention/RandomRewardBubbleController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UiParticles.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/SortingOrders.h"
#include "game/core/CoreHooks.h"
#include "game/core/Progression.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/FloatingRewardBubble.h"
#include "game/retention/FloatingRewardBubbleSettings.h"
#include "game/shop/ShopManager.h"

namespace {
bool FlagOn() { return FeatureManager::IsOn(&FeatureConfiguration::BubbleReward); }
// Null both without a shop and when the shop has no item left to unlock; the callers treat the two
// alike.
const Item* NextSkin() {
    ShopManager* shop = ShopManager::Instance();
    return shop ? shop->NextItemToUnlock() : nullptr;
}
}  // namespace

void RandomRewardBubbleController::Awake() {
    // A later copy leaves before it touches the hook, so the hook and s_Instance stay with the
    // first controller.
    if (s_Instance && s_Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    s_Instance = this;
    DontDestroyOnLoad(gameObject());
    // Looks the controller up on each call instead of capturing this, so a call without a live
    // instance does nothing.
    CoreHooks::RewardBubblePhase = [](GameState state) {
        if (RandomRewardBubbleController* c = Instance()) c->OnGamePhaseRequested(state);
    };
    if (floatingRewardBubble) Setup();
}

void RandomRewardBubbleController::Setup() {
    m_SetUp = true;
    if (FlagOn() && NextSkin() && FloatingRewardBubbleSettings::Shared()) {
        Initialize(RemoteConfigLoader::BubbleRewardConfig.FirstTimeAppearLevel,
                   RemoteConfigLoader::BubbleRewardConfig.AppearLevelInterval);
        // Setup can be reached from Awake and from Create; m_Listening keeps the handler from
        // being added twice.
        if (floatingRewardBubble && !m_Listening) {
            floatingRewardBubble->Popped.Add(this, [this] { OnPopped(); });
            m_Listening = true;
        }
    } else {
        Hide();
    }
}

void RandomRewardBubbleController::OnDestroy() {
    // A duplicate that Awake destroyed ends here too; without this test it would clear the hook of
    // the live controller.
    if (s_Instance.get() != this) return;
    s_Instance = nullptr;
    CoreHooks::RewardBubblePhase = nullptr;
    // The bubble's canvas outlives scene loads, so it has to go with the controller. The bubble
    // sits below the canvas, hence the step up to the root.
    if (floatingRewardBubble) Destroy(floatingRewardBubble->gameObject()->transform()->root()->gameObject());
}

void RandomRewardBubbleController::Initialize(int firstTimeAppearLevel, int appearLevelInterval) {
    FirstTimeAppearLevel = firstTimeAppearLevel;
    AppearLevelInterval = appearLevelInterval;
}

void RandomRewardBubbleController::OnGamePhaseRequested(GameState state) {
    // The stored level + 1 is the count OnPopped stores as well, so CanShow subtracts like from
    // like.
    if (state == GameState::Menu) TryShow(Progression::Level() + 1);
    else Hide();
}

void RandomRewardBubbleController::TryShow(int level) {
    if (!FlagOn()) return;
    // With every skin owned (or no bubble settings) there is nothing to offer.
    const Item* item = NextSkin();
    if (!item || !floatingRewardBubble || !FloatingRewardBubbleSettings::Shared()) {
        Hide();
        return;
    }
    // CanShow first: it records the first offer even without a video.
    if (CanShow(level) && Tavlor::IsRewardedVideoAvailable()) floatingRewardBubble->Show(item);
    else Hide();
}

// Not a pure test: the first call at FirstTimeAppearLevel or above sets the active key, and later
// calls go by the interval. With interval 11 and a pop stored as 12, levels 12 to 22 give 0 to 10
// and are refused, while 23 gives 11 and passes. Until a pop is stored the key reads 0, so the
// test is level >= AppearLevelInterval.
bool RandomRewardBubbleController::CanShow(int level) {
    if (PlayerPrefs::GetInt(kIsActiveKey, 0) == 1) return level - PlayerPrefs::GetInt(kLastAppearLevelKey, 0) >= AppearLevelInterval;
    if (level < FirstTimeAppearLevel) return false;
    PlayerPrefs::SetInt(kIsActiveKey, 1);
    PlayerPrefs::Save();
    return true;
}

void RandomRewardBubbleController::OnPopped() {
    PlayerPrefs::SetInt(kLastAppearLevelKey, Progression::Level() + 1);
    PlayerPrefs::Save();
}

void RandomRewardBubbleController::Hide() {
    if (floatingRewardBubble) floatingRewardBubble->Hide();
}

RandomRewardBubbleController* RandomRewardBubbleController::Create() {
    if (RandomRewardBubbleController* live = Instance()) return live;
    const auto settings = FloatingRewardBubbleSettings::Shared();
    // Over the menu, under the level's end screens and the popups.
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Hud);
    DontDestroyOnLoad(canvas->gameObject());
    RectTransform* area = UIBuilder::Element(canvas->transform(), "Bounds");
    RectTransform* fxStage = UIBuilder::Element(canvas->transform(), "Pop");
    fxStage->Stretch();
    auto* fx = fxStage->gameObject()->AddComponent<UiParticles>();
    fxStage->gameObject()->SetActive(false);

    // All sizes below follow the radius: at 150 the button is 300 x 300, and its corner radius of
    // 150 makes it a circle.
    const float r = settings ? settings->radius : 150.f;
    ::Button* button = UIBuilder::Button(canvas, {.name = "Bubble", .style = "", .size = {2.f * r, 2.f * r}, .color = Color::clear(),
                                                  .cornerRadius = r});
    Image* ring = UIBuilder::Image(button, {.name = "Ring", .style = "BubbleRing", .stretch = true});
    // The pictures on the button take no raycasts, so a tap on them still belongs to the button.
    ring->raycastTarget = false;
    Image* reward = UIBuilder::Image(button, {.name = "Reward", .size = {1.2f * r, 1.2f * r}, .raycastTarget = false});
    Image* badge = UIBuilder::Image(button, {.name = "Video", .style = "BubbleBadge", .size = {0.55f * r, 0.55f * r},
                                             .raycastTarget = false, .position = {0.62f * r, -0.62f * r}});
    UIBuilder::Image(badge, {.name = "Icon", .sprite = "icon_video", .style = "BubbleBadge", .size = {0.36f * r, 0.36f * r},
                             .iconTint = true, .raycastTarget = false});

    auto* bubble = button->gameObject()->AddComponent<FloatingRewardBubble>();
    bubble->rectTransform = button->rectTransform();
    bubble->bounds = area;
    bubble->rewardIcon = reward;
    bubble->rvIcon = badge;
    bubble->particlesPrefab = fx;
    if (settings) bubble->ApplySettings(*settings);
    button->onClick.Add(bubble, [bubble] { bubble->TriggerRV(); });
    button->gameObject()->SetActive(false);

    auto* c = GameObject::Create("RandomRewardBubbleController")->AddComponent<RandomRewardBubbleController>();
    c->floatingRewardBubble = bubble;
    // Outside a scene build, Awake ran inside AddComponent, before the
    // bubble was handed over.
    if (s_Instance.get() == c && !c->m_SetUp) c->Setup();
    return c;
}

void RandomRewardBubbleController::RegisterGallery() {
    GalleryRegistry::Register("RewardBubble", {{"", [](std::string& error) {
                                                    RandomRewardBubbleController* c = Instance();
                                                    const Item* item = NextSkin();
                                                    if (!c || !c->floatingRewardBubble || !item) {
                                                        error = "no reward bubble or no skin left to offer";
                                                        return false;
                                                    }
                                                    // Skips the flag, the level rule and the video check
                                                    // of TryShow, so the picture depends only on a skin
                                                    // being left.
                                                    c->floatingRewardBubble->Show(item);
                                                    Engine::RunHeadless(150);
                                                    return true;
                                                }}});
}
