/*
 * Offers balls for the time since the last claim, in a panel over the menu, and doubles them for a
 * rewarded video. Start asks GetRestingBonus for the amount, waits its turn in the popup queue and
 * calls Show, which resets the panel's state and plays the timeline. Both ways out, the plain
 * button and a video that gave no reward, end in AddBallsToNextGame, which restarts the clock,
 * hands the balls over and closes the panel. The flags m_Open, m_Claimed, m_VideoPending and
 * isRewarded decide which taps and video results still count.
 */
#include "game/retention/RestingBonusController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UiParticles.h"
#include "game/config/FeatureManager.h"
#include "game/config/Localization.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/SortingOrders.h"
#include "game/core/CoreHooks.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/TimeController.h"
#include "game/services/SoundManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"

namespace {
// The panel's look is cosmetic: its random start delays come from a source
// of their own, so a seeded run plays the same levels with or without it.
std::minstd_rand& LookRandom() {
    static std::minstd_rand rng(20261224u);
    return rng;
}
float LookRange(float min, float max) { return std::uniform_real_distribution<float>(min, max)(LookRandom()); }

// Gives "" without a shop or a selected item. Create swaps that for a gift icon on the cup, while
// the balls take the result as it is.
std::string SkinSprite(ItemType type) {
    ShopManager* shop = ShopManager::Instance();
    const Item* item = shop ? shop->CurrentlySelected(type) : nullptr;
    return item ? SkinPainter::SpriteFor(*item) : "";
}

void Track(const char* name) { Tavlor::TrackCustomEvent(name, nullptr, nullptr, nullptr, nullptr); }
}  // namespace

std::string RestingBonusController::BallsText(int balls) {
    return Localization::GetTranslation("RestingBonus.Balls", balls);
}

// False means that no usable moment is stored, either because the key is empty or because its text
// did not parse; only the second case is logged. The caller may use unixSeconds only after true.
bool RestingBonusController::ReadStoredMoment(int64_t& unixSeconds) {
    const std::string text = PlayerPrefs::GetString(kStartKey, "");
    if (text.empty()) return false;
    std::string why;
    if (TimeController::FromDateCodeText(text, unixSeconds, why)) return true;
    Debug::LogError(Format("[RestingBonusController] \"{0}\" holds \"{1}\", which {2}; the clock starts again now",
                           kStartKey, text, why));
    return false;
}

// Turns the hours away into balls, growing in a straight line from MinBalls to MaxBalls between
// MinHours and MaxHours. It may write the start key, but only to start or restart the clock; a
// positive bonus leaves the key alone, so an unclaimed bonus is still there at the next check.
int RestingBonusController::GetRestingBonus() {
    const RestingBonusConfig& config = RemoteConfigLoader::RestingBonusConfig;
    const int64_t now = TimeController::GetCurrentLocalTime().time.unixSeconds;
    int64_t stored = 0;
    if (!ReadStoredMoment(stored)) {
        // The first check (or one after a value that did not read) starts the clock.
        PlayerPrefs::SetString(kStartKey, TimeController::ToDateCodeText(now));
        return 0;
    }
    const double hours = static_cast<double>(now - stored) / 3600.0;
    if (hours < 0.0) {
        // The clock went back: no bonus. Far behind, the clock restarts, or
        // the bonus would stay away for as long as the clock was ahead.
        if (-hours > static_cast<double>(config.MaxHours)) {
            Debug::LogWarning(Format("[RestingBonusController] the stored moment lies {0} h ahead of now; the clock starts again now",
                                     static_cast<int64_t>(-hours)));
            PlayerPrefs::SetString(kStartKey, TimeController::ToDateCodeText(now));
        }
        // A small step back, up to MaxHours, keeps the stored moment, so the bonus resumes once
        // the clock has caught up with it.
        return 0;
    }
    // Exactly MinHours still gives nothing; the bonus begins just above it.
    if (hours <= static_cast<double>(config.MinHours)) return 0;
    // The settings file refuses MaxHours not above MinHours; a record set in
    // code that does so gives the largest bonus rather than a division by 0.
    const double span = static_cast<double>(config.MaxHours - config.MinHours);
    // The clamp caps the bonus at MaxBalls however long the player was away. For example, with
    // hours 2 to 10 and balls 10 to 50, 6 h gives f = 4 / 8 = 0.5 and 10 + 0.5 x 40 = 30 balls.
    const double f = span > 0.0 ? std::clamp((hours - config.MinHours) / span, 0.0, 1.0) : 1.0;
    // Rounds up, so a started ball counts in full: 30.5 becomes 31.
    return static_cast<int>(std::ceil(config.MinBalls + f * (config.MaxBalls - config.MinBalls)));
}

void RestingBonusController::Start() {
    if (!FeatureManager::IsOn(&FeatureConfiguration::RestingBonus)) return;
    const int balls = GetRestingBonus();
    if (balls <= 0) return;
    // The panel waits behind any card screen already up over the menu.
    PopupService* popups = PopupService::Instance();
    if (!popups) {
        Show(balls);
        return;
    }
    // Set before Reserve, so that the callback's false is the later write even if it runs at once.
    m_Waiting = true;
    Ref<RestingBonusController> self = this;
    // The amount is captured before the wait, so time spent behind another screen does not change
    // it. The controller may be gone when the turn comes, hence the test of self.
    popups->Reserve(kCanvasName, this).Then(this, [self, balls] {
        if (!self) return;
        self->m_Waiting = false;
        self->m_HoldsTurn = true;
        self->Show(balls);
    });
}

void RestingBonusController::OnDestroySpecific() {
    // The timeline's callbacks use this, so it must not outlive the controller.
    if (m_Timeline) m_Timeline.Kill();
    // Gives back the place in the queue whether it is still waiting or already held; a place left
    // behind could keep later popups waiting.
    if (m_Waiting || m_HoldsTurn)
        if (PopupService* popups = PopupService::Instance()) popups->Release(kCanvasName);
}

void RestingBonusController::SetBallsText(int balls) {
    const std::string text = BallsText(balls);
    for (Text* t : {_balls1Text.get(), _balls2Text.get(), _balls3Text.get()})
        if (t) t->text = text;
}

// Opens the panel for a new offer. The flags are reset before anything is animated, because Update
// and the button handlers read them. A bonus of 0 or less leaves the panel closed, which the
// gallery relies on to report a failure.
void RestingBonusController::Show(int balls) {
    if (balls <= 0) return;
    m_ShownBalls = balls;
    m_Open = true;
    m_Claimed = false;
    m_VideoPending = false;
    m_RVShown = false;
    isRewarded = false;
    if (RemoteConfigLoader::NativeAdsConfig.ReplaceXPromo && CoreHooks::ToggleNativeAd) CoreHooks::ToggleNativeAd(false);
    Tavlor::HideCrossPromo();
    SetBallsText(0);
    if (m_Canvas) m_Canvas->gameObject()->SetActive(true);
    if (_canvasGroup) {
        // The getter and setter test the group on each step, since it can be destroyed while the
        // fade runs.
        _canvasGroup->alpha = 0.f;
        Tween::To([g = _canvasGroup] { return g ? g->alpha : 0.f; }, [g = _canvasGroup](float a) { if (g) g->alpha = a; },
                  1.f, 0.3f)
            .SetEase(Ease::Linear)
            .SetTarget(_canvasGroup.get());
    }
    if (_backdrop) {
        // The backdrop takes every tap from the first frame; only its tint fades.
        const float alpha = _backdrop->color.a;
        // The styled alpha is read first and becomes the target; zeroing the colour before that
        // would lose it.
        _backdrop->color.a = 0.f;
        Tween::Fade(_backdrop.get(), alpha, 0.3f).SetEase(Ease::Linear);
    }
    PlayTimeline(balls);
    Track("resting_bonus_shown");
}

// Puts each part in its start pose and then builds one sequence from absolute times in seconds:
// ribbon at 0, cup at 0.3, balls from 0.8, texts at 1.4 and 1.6, count at 2.1, video button at
// 2.4, and the plain button last. Parts that are not assigned are left out without shifting the
// others.
void RestingBonusController::PlayTimeline(int balls) {
    if (m_Timeline) m_Timeline.Kill();
    // Killing the timeline is not enough: the floating balls, the turning rays and the punch on
    // BallsParent are tweens of their own, two of these kinds looping without end, and would go on
    // against the new start pose.
    for (Transform* t : {_ribbon ? _ribbon->transform() : nullptr, _cup ? _cup->transform() : nullptr,
                         _ball1 ? _ball1->transform() : nullptr, _ball2 ? _ball2->transform() : nullptr,
                         _ball3 ? _ball3->transform() : nullptr, _rvButton.get(), _noThanksButton.get(),
                         _particlesRays.get(), _ballsParent.get()})
        if (t) Tweens::Kill(t);
    // Everything starts hidden: faded, at scale 0, the cup above the screen.
    auto hide = [](Transform* t) {
        if (t) t->SetLocalScale(Vector3::zero());
    };
    if (_ribbon) {
        _ribbon->color.a = 0.f;
        hide(_ribbon->transform());
    }
    for (Text* t : {_youGot1Text.get(), _youGot2Text.get(), _youGot3Text.get(), _balls1Text.get(), _balls2Text.get(),
                    _balls3Text.get()})
        if (t) hide(t->transform());
    hide(_rvButton.get());
    hide(_noThanksButton.get());
    if (_particlesRays) _particlesRays->gameObject()->SetActive(false);
    // A punch killed halfway would leave the parent at an odd scale, and the balls below it would
    // inherit that.
    if (_ballsParent) _ballsParent->SetLocalScale(Vector3::one());

    m_Timeline = Sequence::Create();
    m_Timeline.SetTarget(this).SetLink(this);
    if (_ribbon) {
        m_Timeline.Insert(0.f, Tween::Fade(_ribbon.get(), 1.f, 0.4f));
        m_Timeline.Insert(0.f, Tween::Scale(_ribbon->transform(), 1.f, 0.45f));
    }
    if (Image* cup = _cup) {
        // The resting place is read before the cup is lifted by 1000, since it is where the drop
        // has to end.
        const Vector3 place = cup->transform()->localPosition();
        cup->color.a = 0.f;
        cup->transform()->SetLocalPosition(place + Vector3(0.f, 1000.f, 0.f));
        m_Timeline.Insert(0.3f, Tween::Fade(cup, 1.f, 0.4f));
        m_Timeline.Insert(0.3f, Tween::LocalMove(cup->transform(), place, 0.4f).SetEase(Ease::OutBounce));
    }
    Image* ballImages[3] = {_ball1, _ball2, _ball3};
    // The balls rise from the count's place below the stage (the frames are
    // local: the layout may not have placed the panel yet on its first frame).
    const Vector3 from(0.f, -kCountBelowStage, 0.f);
    for (int i = 0; i < 3; ++i) {
        Image* ball = ballImages[i];
        if (!ball) continue;
        Transform* t = ball->transform();
        // Taken from the places Create stored, not from the transform, because the float tween may
        // have left the ball elsewhere.
        const Vector3 place = m_BallPlaces[i];
        // Starts at 0.8, 1.0 and 1.2 s; the last ball is up at 1.55 s.
        const float at = 0.8f + 0.2f * static_cast<float>(i);
        ball->color.a = 0.f;
        t->SetLocalScale(Vector3::zero());
        t->SetLocalPosition(from);
        m_Timeline.Insert(at, Tween::Fade(ball, 1.f, 0.35f));
        Tween scale = Tween::Scale(t, 1.f, 0.35f).SetEase(Ease::OutBack);
        if (i == 2) {
            // Once the last ball is up, each ball floats to its socket and
            // back for ever, and the rays come up behind the cup.
            scale.OnComplete([this] {
                Image* images[3] = {_ball1, _ball2, _ball3};
                // The sockets hang under Stage and the balls under BallsParent. Both have the same
                // size and the same x values, so a socket's local position serves as a target for
                // the ball.
                Transform* targets[3] = {_ball1Socket, _ball2Socket, _ball3Socket};
                for (int k = 0; k < 3; ++k) {
                    if (!images[k] || !targets[k]) continue;
                    // The random delay of up to 0.7 s keeps the three balls from bobbing in step.
                    Tween::LocalMove(images[k]->transform(), targets[k]->localPosition(), 2.f)
                        .SetEase(Ease::InOutQuad)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetDelay(LookRange(0.f, 0.7f))
                        .SetLink(this);
                }
                if (Transform* rays = _particlesRays) {
                    rays->gameObject()->SetActive(true);
                    rays->SetLocalScale(Vector3::zero());
                    Tween::Scale(rays, 1.f, 0.35f);
                    // A full turn ends at the angle it began with; FastBeyond360 makes the tween
                    // go all the way round instead of taking the shortest path. Linear easing
                    // hides the seam between loops.
                    Tween::LocalRotate(rays, Vector3(0.f, 0.f, -360.f), 12.f, RotateMode::FastBeyond360)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1);
                }
            });
            scale.SetLink(this);
        }
        m_Timeline.Insert(at, scale);
        m_Timeline.Insert(at, Tween::LocalMove(t, place, 0.35f));
    }
    for (Text* t : {_youGot1Text.get(), _youGot2Text.get(), _youGot3Text.get()})
        if (t) m_Timeline.Insert(1.4f, Tween::Scale(t->transform(), 1.f, 0.4f));
    for (Text* t : {_balls1Text.get(), _balls2Text.get(), _balls3Text.get()})
        if (t) m_Timeline.Insert(1.6f, Tween::Scale(t->transform(), 1.f, 0.4f));
    // The texts count 1 .. balls.
    m_Timeline.Insert(2.1f, Tween::Value(0.f, static_cast<float>(balls - 1), 0.8f, [this](float x) {
                                SetBallsText(static_cast<int>(std::floor(x)) + 1);
                            }).SetEase(Ease::Linear));
    if (_rvButton) {
        m_Timeline.InsertCallback(2.4f, [this] { m_RVShown = true; });
        m_Timeline.Insert(2.4f, Tween::Scale(_rvButton.get(), 1.f, 0.4f).SetEase(Ease::OutQuad));
    }
    // Appending starts from the end of the longest part. That is the count, at 2.1 + 0.8 = 2.9 s,
    // so the plain button grows from 5.4 to 5.8 s. A longer count would push it back too.
    m_Timeline.AppendInterval(2.5f);
    if (_noThanksButton) m_Timeline.Append(Tween::Scale(_noThanksButton.get(), 1.f, 0.4f));
    m_Timeline.AppendCallback([] { Tavlor::HideCrossPromo(); });
}

void RestingBonusController::Update() {
    // The video button is there only while a video can be shown.
    if (!m_Open || !_rvButton) return;
    const bool show = !isRewarded && !m_VideoPending && Tavlor::IsRewardedVideoAvailable();
    // Availability can change while the panel is open, so it is polled; the comparison leaves
    // SetActive for real changes. The button's scale stays with the timeline, so an active button
    // is still invisible before 2.4 s.
    if (_rvButton->gameObject()->activeSelf() != show) _rvButton->gameObject()->SetActive(show);
}

void RestingBonusController::OnRVPressed() {
    if (!m_Open || m_Claimed || isRewarded || m_VideoPending || !Tavlor::IsRewardedVideoAvailable()) return;
    // Raised before the video is asked for: a second tap is then refused, and a callback that
    // comes at once can still clear the flag.
    m_VideoPending = true;
    Ref<RestingBonusController> self = this;
    Tavlor::ShowRewardedVideo(
        [self](bool rewarded) {
            if (self) self->OnRVRewarded(rewarded);
        },
        "RestingBonusRV");
}

// Takes the video's result. Without a reward the balls are given straight away; with one, the
// panel stays open and the doubled amount waits for the claim button. A result that arrives after
// the panel was claimed or closed changes nothing.
void RestingBonusController::OnRVRewarded(bool rewarded) {
    m_VideoPending = false;
    if (!m_Open || m_Claimed) return;
    if (!rewarded) {
        // The panel closes with the amount it showed.
        AddBallsToNextGame(m_ShownBalls);
        return;
    }
    isRewarded = true;
    // Only the display is doubled here. m_ShownBalls keeps the single amount, and
    // OnNoThanksPressed multiplies it when the player claims.
    DoubleAnimation(2 * m_ShownBalls);
}

void RestingBonusController::DoubleAnimation(int balls) {
    if (_rvButton) _rvButton->gameObject()->SetActive(false);
    // The same button now collects the doubled bonus, so its label changes from declining to
    // claiming; its handler stays the same.
    if (_noThanksButton)
        if (Text* label = _noThanksButton->Find("Label") ? _noThanksButton->Find("Label")->gameObject()->GetComponent<Text>() : nullptr)
            label->text = Localization::GetTranslation("RestingBonus.Claim");
    if (UiParticles* confetti = _particlesConfetti) {
        confetti->Clear();
        confetti->Burst(UiBurstKind::Confetti, 120, {0.f, 300.f});
    }
    // Takes the doubled total. For 60 the tween runs from 30 to 59, so the texts count 31 to 60,
    // going on from the 30 already shown. The total is even, so halving it loses nothing.
    Tween::Value(static_cast<float>(balls / 2), static_cast<float>(balls - 1), 1.f,
                 [this](float x) { SetBallsText(static_cast<int>(std::floor(x)) + 1); })
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .SetLink(this);
    if (_ballsParent)
        Tween::PunchScale(_ballsParent.get(), Vector3(0.15f, 0.15f, 0.15f), 1.f, 10, 1.f).SetDelay(0.5f);
}

void RestingBonusController::OnNoThanksPressed() {
    if (!m_Open || m_Claimed) return;
    // Picks both the amount and the event name, so a doubled claim is tracked apart from a regular
    // one.
    const bool doubled = isRewarded;
    AddBallsToNextGame(doubled ? 2 * m_ShownBalls : m_ShownBalls);
    Track(doubled ? "resting_bonus_double_claim" : "resting_bonus_regular_claim");
}

// The single place where a bonus is paid out; m_Claimed makes a second call do nothing until Show
// opens a new offer.
void RestingBonusController::AddBallsToNextGame(int quantity) {
    if (m_Claimed) return;
    m_Claimed = true;
    // The clock restarts at the claim and not when the panel opens, so leaving the game with the
    // panel still up does not use up the bonus.
    PlayerPrefs::SetString(kStartKey, TimeController::ToDateCodeText(TimeController::GetCurrentLocalTime().time.unixSeconds));
    if (CoreHooks::AddBallsToPlayerCup) CoreHooks::AddBallsToPlayerCup(quantity);
    ClosePanel();
    Ref<RestingBonusController> self = this;
    // Half a second after the close, stars burst at the player's cup. The hook gives the cup's
    // place in the world, the camera turns it into a screen point, and the effect's rect turns
    // that into its own coordinates. If one of these steps fails the burst is left out, but the
    // sound still plays.
    Tween::Interval(0.5f)
        .OnComplete([self] {
            if (!self) return;
            Vector3 cup;
            if (UiParticles* fx = self->m_FxUnlock; fx && CoreHooks::PlayerCupPosition && CoreHooks::PlayerCupPosition(cup))
                if (Camera* cam = Camera::main()) {
                    const Vector3 screen = cam->WorldToScreenPoint(cup);
                    Vector2 local;
                    if (fx->rectTransform()->ScreenPointToLocalPoint({screen.x, screen.y}, local))
                        fx->Burst(UiBurstKind::Stars, 40, local);
                }
            if (SoundManager* sound = SoundManager::Instance()) sound->playLevelPassed();
        })
        .SetLink(this);
}

void RestingBonusController::ClosePanel() {
    m_Open = false;
    if (m_Timeline) m_Timeline.Kill();
    if (m_Canvas) m_Canvas->gameObject()->SetActive(false);
    if (m_HoldsTurn) {
        // Cleared before Release, so that OnDestroySpecific does not give the same turn back a
        // second time. The flag is false when Show ran without a popup service.
        m_HoldsTurn = false;
        if (PopupService* popups = PopupService::Instance()) popups->Release(kCanvasName);
    }
}

// Backdrop, Window [Center [Card [Column [RibbonHolder [Ribbon [Title]],
// Stage [Rays, BallsParent [Ball1..3], Socket1..3, Cup], YouGot [YouGot1..3],
// Count [Balls1..3], RV, NoThanks]]], Confetti]
RestingBonusController* RestingBonusController::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Popup);
    // The backdrop sits outside the fading group, so it blocks taps from the
    // first frame (a group at alpha 0 lets them through).
    Image* backdrop = UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    CanvasGroup* window = UIBuilder::Panel(canvas->transform(), "Window");
    CenterContainer* center = UIBuilder::Center(window->transform(), {.name = "Center"});
    const Vector2 cardSize{920.f, 1480.f};
    Image* card = UIBuilder::Image(center, {.name = "Card", .style = "PopupPanel", .size = cardSize, .raycastTarget = false});
    UIBuilder::SetLayout(card->rectTransform(),
                         {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = cardSize});
    BoxContainer* column = UIBuilder::VBox(card->transform(), {.name = "Column", .separation = 24, .alignment = BoxAlignment::Center});
    // Each holder reserves a fixed size in the column, so parts that move or scale inside it do
    // not shift the rows around it.
    auto holder = [&](const char* name, Vector2 size) {
        RectTransform* r = UIBuilder::Element(column->transform(), name, size);
        UIBuilder::SetLayout(r, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = size});
        return r;
    };

    RectTransform* ribbonHolder = holder("RibbonHolder", {880.f, 180.f});
    Image* ribbon = UIBuilder::Image(ribbonHolder, {.name = "Ribbon", .style = "Banner", .size = {880.f, 170.f}, .raycastTarget = false});
    UIBuilder::Text(ribbon, {.name = "Title", .text = Localization::GetTranslation("RestingBonus.Title"), .style = "Banner",
                             .autoSize = true, .stretch = true});

    RectTransform* stage = holder("Stage", {880.f, 520.f});
    // The rays turn behind the cup and the balls.
    Image* rays = UIBuilder::Image(stage, {.name = "Rays", .sprite = "icon_star", .style = "RewardRays", .size = {620.f, 620.f},
                                           .iconTint = true, .raycastTarget = false, .position = {0.f, 20.f}});
    RectTransform* ballsParent = UIBuilder::Element(stage->transform(), "BallsParent", {880.f, 520.f});
    // One definition for the three balls: a corner radius of 65 on a side of 130 rounds the
    // picture to a circle.
    const ImageDef ballDef{.sprite = SkinSprite(ItemType::Ball), .size = {130.f, 130.f}, .cornerRadius = 65.f, .raycastTarget = false};
    const float ballX[3] = {-150.f, 0.f, 150.f};
    const float ballY[3] = {90.f, 150.f, 90.f};
    Image* balls[3];
    Transform* sockets[3];
    Vector3 placesLocal[3];
    for (int i = 0; i < 3; ++i) {
        balls[i] = UIBuilder::Image(ballsParent, ballDef, "Ball" + std::to_string(i + 1));
        balls[i]->rectTransform()->SetAnchoredPosition({ballX[i], ballY[i]});
        RectTransform* socket = UIBuilder::Element(stage->transform(), "Socket" + std::to_string(i + 1), {10.f, 10.f});
        // Each socket lies 45 above its ball's resting place, which sets how far the ball floats.
        socket->SetAnchoredPosition({ballX[i], ballY[i] + 45.f});
        sockets[i] = socket->transform();
        // The same coordinates are kept for PlayTimeline, which must know the resting places
        // before the first layout.
        placesLocal[i] = Vector3(ballX[i], ballY[i], 0.f);
    }
    std::string cupSprite = SkinSprite(ItemType::Cup);
    Image* cup = UIBuilder::Image(stage, {.name = "Cup", .sprite = cupSprite.empty() ? "icon_gift" : cupSprite,
                                          .size = {330.f, 330.f}, .raycastTarget = false, .position = {0.f, -80.f}});

    // Three copies of each text: two shadow layers under the face.
    auto layered = [&](const char* holderName, Vector2 size, const char* face, const std::string& text, Text* out[3]) {
        RectTransform* h = holder(holderName, size);
        const char* names[3] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            // Gives -10, -5 and 0: the lower shadow first and the face last, at the holder's
            // centre. Elements added later are drawn on top, so the order of the loop matters.
            const float drop = static_cast<float>(2 - i) * -5.f;
            out[i] = UIBuilder::Text(h, {.name = std::string(holderName) + names[i], .text = text,
                                         .style = i < 2 ? "RewardShadow" : face, .size = size, .autoSize = true,
                                         .position = {0.f, drop}});
        }
    };
    Text* youGot[3];
    Text* count[3];
    layered("YouGot", {860.f, 110.f}, "Counter", Localization::GetTranslation("RestingBonus.YouGot"), youGot);
    layered("Count", {860.f, 150.f}, "Counter", BallsText(0), count);

    ::Button* rv = UIBuilder::Button(column, {.name = "RV", .label = Localization::GetTranslation("RestingBonus.Double"),
                                              .style = "ButtonPrimary", .size = {640.f, 170.f}, .icon = "icon_video"});
    UIBuilder::SetLayout(rv->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {640.f, 170.f}});
    ::Button* noThanks = UIBuilder::Button(column, {.name = "NoThanks", .label = Localization::GetTranslation("RestingBonus.NoThanks"),
                                                    .style = "ButtonSecondary", .size = {520.f, 140.f}});
    UIBuilder::SetLayout(noThanks->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {520.f, 140.f}});

    RectTransform* confettiStage = UIBuilder::Element(window->transform(), "Confetti");
    confettiStage->Stretch();
    auto* confetti = confettiStage->gameObject()->AddComponent<UiParticles>();

    // The burst at the cup plays after the panel has closed: a canvas of its own.
    ::Canvas* fxCanvas = UIBuilder::Canvas("RestingBonusFx", SortingOrders::Hud);
    RectTransform* fxStage = UIBuilder::Element(fxCanvas->transform(), "Burst");
    fxStage->Stretch();
    auto* fx = fxStage->gameObject()->AddComponent<UiParticles>();

    auto* c = GameObject::Create("RestingBonusController")->AddComponent<RestingBonusController>();
    c->m_Canvas = canvas;
    c->_backdrop = backdrop;
    c->_canvasGroup = window;
    c->_particlesRays = rays->transform();
    c->_ribbon = ribbon;
    c->_cup = cup;
    c->_ball1 = balls[0];
    c->_ball2 = balls[1];
    c->_ball3 = balls[2];
    for (int i = 0; i < 3; ++i) c->m_BallPlaces[i] = placesLocal[i];
    c->_ball1Socket = sockets[0];
    c->_ball2Socket = sockets[1];
    c->_ball3Socket = sockets[2];
    c->_ballsParent = ballsParent->transform();
    c->_youGot1Text = youGot[0];
    c->_youGot2Text = youGot[1];
    c->_youGot3Text = youGot[2];
    c->_balls1Text = count[0];
    c->_balls2Text = count[1];
    c->_balls3Text = count[2];
    c->_rvButton = rv->transform();
    c->_noThanksButton = noThanks->transform();
    c->_particlesConfetti = confetti;
    c->m_FxUnlock = fx;
    // The handlers are registered with the controller as their owner, as they call into it.
    rv->onClick.Add(c, [c] { c->OnRVPressed(); });
    noThanks->onClick.Add(c, [c] { c->OnNoThanksPressed(); });
    // The canvas stays off until Show turns it on, so a session without a bonus never displays the
    // panel.
    canvas->gameObject()->SetActive(false);
    return c;
}

void RestingBonusController::RegisterGallery() {
    // The panel after its count (with the video button when a video is
    // available), and after a video doubled it.
    auto open = [](std::string& error, bool doubled) {
        RestingBonusController* c = Instance();
        if (!c) {
            error = "the game scene has no resting bonus";
            return false;
        }
        if (!c->m_Open) {
            // A player away for a day.
            const int64_t now = TimeController::GetCurrentLocalTime().time.unixSeconds;
            // Moves the stored start back by 24 h, so the amount comes from the real calculation.
            // If the config gives 0 for a day, Show does nothing and the entry reports the error
            // below.
            PlayerPrefs::SetString(kStartKey, TimeController::ToDateCodeText(now - 24 * 3600));
            c->Show(c->GetRestingBonus());
        }
        // 6 x 60 = 360 steps, six seconds at 60 a second, which covers the timeline's end at 5.8
        // s.
        Engine::RunHeadless(static_cast<int>(6.f * 60.f));
        if (doubled) {
            // Feeds in the result directly, so no video is needed. The 120 steps that follow, two
            // seconds at the same rate, cover the 0.5 s delay and the 1 s count.
            c->OnRVRewarded(true);
            Engine::RunHeadless(120);
        }
        // The comma expression sets the error text and yields false when the panel is not open.
        return c->m_Open || (error = "the panel did not open", false);
    };
    GalleryRegistry::Register("RestingBonus", {{"counted", [open](std::string& e) { return open(e, false); }},
                                               {"doubled", [open](std::string& e) { return open(e, true); }}});
}
