/*
 * Shows a medium-rectangle advert frame when the player has been idle for a configured time, and
 * builds the menu's native advert frame next to it. Create makes both frames hidden; Start reads
 * the remote config and either disables the component or subscribes to game events; Update then
 * compares the clock with PlayerController's LastInputTime. That time is the shared state: closing
 * the advert or completing a step moves it forward and so restarts the wait. While the rectangle
 * is open it may hide the native advert, whose earlier state is put back on closing.
 */
#include "game/ui/MiddleRectAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/SortingOrders.h"
#include "game/core/GeneralManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/StartScreen.h"

namespace {
// A labelled advert frame: a header with the title and a close button over
// a body line; what fills a real one comes from the publisher.
Image* AdvertFrame(Transform* parent, const char* name, Vector2 size, const std::string& title, const std::string& body,
                   Button** close) {
    // Everything inside is placed from the frame's centre and sized from it, so one layout serves
    // both shapes. The close button is handed back through the last parameter without a listener;
    // each caller adds its own.
    Image* frame = UIBuilder::Image(parent, {.name = name, .style = "Panel", .size = size});
    UIBuilder::SetLayout(frame->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                  .minimumSize = size});
    RectTransform* header = UIBuilder::Element(frame->transform(), "Header", {size.x - 40.f, 130.f});
    // For a frame 750 high the header's centre is at 375 - 85 = 290. Being 130 high, it ends at
    // 355, 20 units under the frame's top edge.
    header->SetAnchoredPosition(Vector2(0.f, size.y / 2.f - 85.f));
    UIBuilder::Text(header, {.name = "Title", .text = title, .style = "Hint", .size = {size.x - 220.f, 100.f},
                             .alignment = TextAlign::MiddleLeft, .autoSize = true, .position = {-70.f, 0.f}});
    *close = UIBuilder::Button(header, {.name = "Close", .style = "ButtonIcon", .size = {110.f, 110.f}, .icon = "icon_close",
                                        .position = {size.x / 2.f - 85.f, 0.f}});
    // The height leaves room for the header. In a 900 by 750 frame the body is 530 high and
    // centred at -50, so its top is at 215, just under the header's bottom at 225.
    UIBuilder::Text(frame, {.name = "Body", .text = body, .style = "Body", .size = {size.x - 80.f, size.y - 220.f},
                            .autoSize = true, .wordWrap = true, .position = {0.f, -50.f}});
    return frame;
}
}  // namespace

MiddleRectAd* MiddleRectAd::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Banner);
    // The component sits on the canvas and not on the frame, so it keeps updating while the frame
    // is inactive and can open it again.
    auto* mrec = canvas->gameObject()->AddComponent<MiddleRectAd>();
    CenterContainer* center = UIBuilder::Center(canvas->transform(), {.name = "Center"});
    Button* close = nullptr;
    // A medium rectangle's 300 by 250 points on a 1080-wide canvas.
    Image* frame = AdvertFrame(center->transform(), "Frame", {900.f, 750.f}, Localization::GetTranslation("Advert.MrecTitle"),
                               Localization::GetTranslation("Advert.MrecBody"), &close);
    close->onClick.Add(mrec, [mrec] { mrec->OnCloseBtn(); });
    mrec->Ad = frame->gameObject();
    mrec->Ad->SetActive(false);

    // The menu's native advert, above the start screen's hint; the menu flow
    // shows it only when it replaces the cross promotion.
    ::Canvas* native = UIBuilder::Canvas("NativeAd", SortingOrders::Menu);
    SafeAreaPanel* area = UIBuilder::SafeArea(native->transform(), {.name = "SafeArea", .margins = {.left = 60.f, .right = 60.f, .bottom = 640.f}});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column"});
    UIBuilder::Spacer(column->transform(), 1.f);
    Button* nativeClose = nullptr;
    AdvertFrame(column->transform(), "Frame", {900.f, 330.f}, Localization::GetTranslation("Advert.NativeTitle"),
                Localization::GetTranslation("Advert.NativeBody"), &nativeClose);
    GameObject* nativeAd = native->gameObject();
    // The menu is looked up when the button is pressed, not when it is built, so the menu object
    // may be created later.
    nativeClose->onClick.Add(native, [] {
        if (MenuManager* menu = MenuManager::Instance()) menu->ToggleNativeAd(false);
    });
    nativeAd->SetActive(false);
    mrec->NativeAd = nativeAd;
    // The menu flow and this class share one native advert object. The menu gets it here only if
    // it is already in the scene, which makes the order of building matter.
    if (MenuManager* menu = World::FindObjectOfType<MenuManager>(true)) menu->NativeAd = nativeAd;
    return mrec;
}

void MiddleRectAd::Start() {
    // With the feature off the component disables itself before subscribing, and m_Listening stays
    // false.
    if (!RemoteConfigLoader::NativeAdsConfig.InactivityAd) {
        SetEnabled(false);
        return;
    }
    if (GameManager* game = GameManager::Instance()) game->OnStepCompleted.Add(this, &MiddleRectAd::OnStepCompleted);
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->OnGameWin.Add(this, &MiddleRectAd::OnGameEnd);
        general->OnGameLose.Add(this, &MiddleRectAd::OnGameEnd);
    }
    m_Listening = true;
    // Read once here, so a config value that changes later does not alter the wait.
    secsBeforeAd = RemoteConfigLoader::NativeAdsConfig.SecondsBeforeInactivity;
}

void MiddleRectAd::OnDestroySpecific() {
    // Only what Start added is removed; a component that was disabled or never started has nothing
    // to undo.
    if (!m_Listening) return;
    if (GameManager* game = GameManager::Instance()) game->OnStepCompleted.Remove(this, &MiddleRectAd::OnStepCompleted);
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->OnGameWin.Remove(this, &MiddleRectAd::OnGameEnd);
        general->OnGameLose.Remove(this, &MiddleRectAd::OnGameEnd);
    }
}

bool MiddleRectAd::IsOpen() const { return Ad && Ad->activeSelf(); }

void MiddleRectAd::Update() {
    BallManager* balls = BallManager::Instance();
    // A ball in play holds the advert back only until the game has ended; after that, balls still
    // about no longer count. An open frame also stops here, so it is not opened again every frame.
    if ((balls && balls->IsBallInGame() && !GameEnded) || IsOpen()) return;
    PlayerController* player = PlayerController::Instance();
    // The wait must be strictly exceeded: with 10 seconds configured, exactly 10.0 idle seconds do
    // not open it, but 10.1 do. It runs on real time, so a stopped game still counts as idle.
    if (!player || !(Time::realtimeSinceStartup() - player->LastInputTime > static_cast<double>(secsBeforeAd))) return;
    if (!Ad) return;
    Ad->SetActive(true);
    // Called once the frame is active, so the point is worked out for the frame on show.
    ShowMrecCentered(kPlacement);
    if (!RemoteConfigLoader::NativeAdsConfig.ReplaceXPromo) {
        Tavlor::HideCrossPromo();
    } else if (GameObject* native = NativeAd.get()) {
        // The state is saved before hiding, because OnCloseBtn restores exactly this value: a
        // native advert the player had already closed stays closed.
        NativeAdIsActiveOnClose = native->activeSelf();
        native->SetActive(false);
    }
}

void MiddleRectAd::OnCloseBtn() {
    if (Ad) Ad->SetActive(false);
    // Without this the player would still count as idle, and the next Update could open the advert
    // again straight away.
    if (PlayerController* player = PlayerController::Instance()) player->LastInputTime = Time::realtimeSinceStartup();
    if (RemoteConfigLoader::NativeAdsConfig.ReplaceXPromo)
        if (GameObject* native = NativeAd.get()) native->SetActive(NativeAdIsActiveOnClose);
}

// A completed step counts as activity, so the idle wait starts over even if the player touched
// nothing during it.
void MiddleRectAd::OnStepCompleted() {
    if (PlayerController* player = PlayerController::Instance()) player->LastInputTime = Time::realtimeSinceStartup();
}

void MiddleRectAd::OnGameEnd() { GameEnded = true; }

// Works out where the rectangle stands in screen coordinates and stores the point in
// m_MrecScreenPoint. Without a frame, the canvas's own position is used.
void MiddleRectAd::ShowMrecCentered(const char* /*adPlacement*/) {
    // The rectangle's place on screen: its position as it stands on a
    // screen canvas, seen through the canvas's camera on a world one. A real
    // service places its rectangle there.
    const Vector3 p = Ad ? Ad->transform()->position() : transform()->position();
    const ::Canvas* canvas = GetComponent<::Canvas>();
    // The camera is left null unless the canvas is in world space and has one; a null camera means
    // the position is used as it is, without projection.
    Camera* camera = canvas && canvas->renderMode == RenderMode::WorldSpace ? canvas->camera() : nullptr;
    if (camera) {
        const Vector3 s = camera->WorldToScreenPoint(p);
        m_MrecScreenPoint = Vector2(s.x, s.y);
    } else {
        m_MrecScreenPoint = Vector2(p.x, p.y);
    }
}

void MiddleRectAd::RegisterGallery() {
    GalleryRegistry::Register("MiddleRectAd", {{"", [](std::string& error) {
                                                    if (!UIDriver::WaitUntilReady(StartScreen::kPlayPath, 2.f, &error)) return false;
                                                    MiddleRectAd* mrec = Instance();
                                                    if (!mrec || !mrec->Ad) {
                                                        error = "the scene has no medium rectangle";
                                                        return false;
                                                    }
                                                    // The rectangle as the idle check opens it.
                                                    mrec->Ad->SetActive(true);
                                                    mrec->ShowMrecCentered(kPlacement);
                                                    return UIDriver::WaitUntilReady(kClosePath, 2.f, &error);
                                                }}});
}
