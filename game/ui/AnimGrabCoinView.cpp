/*
 * Turns a request to fly a coin into a timed flight on its own canvas. Create registers the coin
 * template and hands it to the view; Awake keeps the canvas rectangle and installs
 * CoreHooks::FlyCoin, which starts Fire as a coroutine on the calling component. Fire needs both
 * the template and the rectangle, and ends at once without them.
 */
#include "game/ui/AnimGrabCoinView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"
#include "game/core/CoreHooks.h"
#include "game/gameplay/AnimCamera.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/InGameView.h"

AnimGrabCoinView* AnimGrabCoinView::Create() {
    // Over the HUD's counters, under the level-end screens.
    ::Canvas* canvas = UIBuilder::Canvas("AnimGrabCoinView", SortingOrders::Hud);
    auto* view = canvas->gameObject()->AddComponent<AnimGrabCoinView>();
    // Being static, the registration runs on the first Create only, and later calls reuse the same
    // template pointer.
    static const Prefab* coin = Prefab::Register("GrabCoin", [](GameObject* root) {
        root->AddComponent<RectTransform>()->SetSizeDelta({60.f, 60.f});
        RectTransform* n2 = UIBuilder::Element(root->transform(), "N2", {60.f, 60.f});
        UIBuilder::Image(n2, {.name = "Image", .sprite = "icon_coin", .style = "CoinIcon", .size = {50.f, 50.f},
                              .iconTint = true, .raycastTarget = false});
    });
    view->m_SpriteObject = coin;
    return view;
}

void AnimGrabCoinView::Awake() {
    canvasRectT = gameObject()->GetComponent<RectTransform>();
    // The final slots send their coins to the HUD's counter, when it is shown.
    CoreHooks::FlyCoin = [](Component* owner, const Vector3& from) {
        // Both views are looked up at each call instead of being captured, so the hook uses
        // whichever HUD exists then and starts no flight when a view is missing or the counter is
        // hidden.
        AnimGrabCoinView* view = Instance();
        InGameView* hud = InGameView::Instance();
        CurrencyView* counter = hud ? hud->m_CurrencyView : nullptr;
        if (!owner || !view || !counter || !counter->m_Visible || !counter->_root) return;
        owner->StartCoroutine(view->Fire("icon_coin", {50.f, 50.f}, from, counter->_root->position(),
                                         {-100.f, 50.f, 0.f}, 1.f));
    };
}

Routine AnimGrabCoinView::Fire(std::string imageSprite, Vector2 sizeImage, Vector3 posInitial, Vector3 posGoal,
                               Vector3 curvePos, float timing) {
    if (!m_SpriteObject || !canvasRectT) co_return;
    Ref<AnimGrabCoinView> self = this;
    ::Camera* camera = AnimCamera::Instance() && AnimCamera::Instance()->Camera ? AnimCamera::Instance()->Camera : ::Camera::main();
    if (!camera) co_return;
    // The start is a point of the level, so it goes from world to screen to canvas coordinates,
    // while the goal is passed to Tween::Move as it is.
    const Vector3 screen = camera->WorldToScreenPoint(posInitial);
    Vector2 local;
    canvasRectT->ScreenPointToLocalPoint({screen.x, screen.y}, local);

    GameObject* copy = Instantiate(m_SpriteObject, transform());
    if (!copy) co_return;
    Ref<GameObject> flying = copy;
    Transform* n2 = copy->transform()->Find("N2");
    if (Transform* image = copy->transform()->Find("N2/Image")) {
        if (auto* picture = image->gameObject()->GetComponent<Image>()) {
            if (!imageSprite.empty()) picture->sprite = imageSprite;
            picture->rectTransform()->SetSizeDelta(sizeImage);
        }
    }
    copy->transform()->SetLocalPosition(Vector3(local.x, local.y, 0.f));
    copy->SetActive(true);
    Tween::Move(copy->transform(), posGoal, timing).SetEase(Ease::Linear);
    // Two half-length loops end together with the straight move: with a timing of 1, the picture
    // swings out to the curve offset in 0.5 and returns in 0.5.
    if (n2) Tween::LocalMove(n2, curvePos, timing * 0.5f).SetLoops(2, LoopType::Yoyo);
    co_await WaitForSeconds(timing);
    // Either object may have gone during the wait, so both references are checked again.
    if (self && flying) Object::Destroy(flying.get());
}
