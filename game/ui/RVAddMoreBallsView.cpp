/*
 * Builds the offer canvas once and then only switches its parts on and off. Each offer runs as a
 * coroutine that shows its button, rolls the number and settles on the value the manager chose;
 * presses go back to the manager and then hide the buttons. Update derives the resume control from
 * the game state, the offered flag, the running sequence and the play button, so no other method
 * has to show it. Hiding an offer must stop its coroutine and kill its tweens, since the first
 * would bring the button back and the pulse never ends by itself. The gallery entries at the end
 * drive both offers through the real menu and level.
 */
#include "game/ui/RVAddMoreBallsView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/core/GeneralManager.h"
#include "game/core/LevelRunFeedback.h"
#include "game/core/TutoManager.h"
#include "game/core/onButtonPlayInterStep.h"
#include "game/gameplay/BallBucket.h"
#include "game/run/GameManager.h"
#include "game/ui/RVAddMoreBallsManager.h"
#include "game/ui/StartScreen.h"
#include "game/ui/TutoView.h"

namespace {
const Vector2 kOfferSize{660.f, 250.f};
const Vector2 kPlaySize{520.f, 170.f};
// Canvas units from the screen's bottom to the offer: above the start
// screen's play button and its two-line hint.
constexpr float kStartOfferLift = 1000.f;
constexpr float kFromScale = 0.2f;
constexpr float kScaleIn = 0.2f;
constexpr float kPopScale = 1.1f;
constexpr float kPulseDelay = 0.2f;
constexpr float kPulse = 1.f;

// A holder in the column (it keeps its place while its button comes and
// goes) with the button centred in it.
Button* OfferButton(Transform* column, const char* holderName, Vector2 size, const char* style) {
    RectTransform* holder = UIBuilder::Element(column, holderName, size);
    UIBuilder::SetLayout(holder, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = size});
    return UIBuilder::Button(holder, {.name = "Button", .style = style, .size = size});
}

// Icon, number and line of text of a video button.
Text* Dress(Button* button, const std::string& label, const char* numberName) {
    // Only the button itself should take the press, so the icon is no raycast target. On a button
    // 660 wide the icon spans -300 to -170 and the label -155 to 295 from the centre, so they do
    // not overlap.
    UIBuilder::Image(button, {.name = "Icon", .sprite = "icon_video", .style = "Banner", .size = {130.f, 130.f},
                              .iconTint = true, .raycastTarget = false, .position = {-235.f, 0.f}});
    Text* number = UIBuilder::Text(button, {.name = numberName, .style = "Banner", .size = {430.f, 120.f}, .autoSize = true,
                                            .position = {70.f, 40.f}});
    UIBuilder::Text(button, {.name = "Label", .text = label, .style = "Banner", .size = {450.f, 80.f}, .autoSize = true,
                             .position = {70.f, -62.f}});
    // The caller keeps the number because the roll rewrites it; the label keeps the text it was
    // given here.
    return number;
}
}  // namespace

RVAddMoreBallsView* RVAddMoreBallsView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Menu);
    canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* view = canvas->gameObject()->AddComponent<RVAddMoreBallsView>();
    // Up from the start: its buttons come and go, the canvas stays.
    view->m_VisibleAtStart = true;
    view->m_FadeInDuration = 0.f;
    // The start-of-level offer just above the menu's hint, clear of the
    // feature buttons and event panels at the top; the between-steps pair
    // (the menu is gone by then) under the held cup.
    SafeAreaPanel* startArea = UIBuilder::SafeArea(canvas->transform(), {.name = "StartArea",
                                                                         .margins = {.left = 60.f, .right = 60.f, .bottom = kStartOfferLift}});
    BoxContainer* startColumn = UIBuilder::VBox(startArea->transform(), {.name = "Column"});
    // The spacer takes the free height and pushes the offer to the bottom edge of its area, which
    // the margin has lifted.
    UIBuilder::Spacer(startColumn->transform(), 1.f);
    view->m_Button = OfferButton(startColumn->transform(), "StartOffer", kOfferSize, "Banner");
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "SafeArea", .margins = {.left = 60.f, .right = 60.f}});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column", .separation = 40.f});
    // This spacer and the one at the end of the column share the free height 0.55 to 1, so about
    // 35 percent of it lies above the pair.
    UIBuilder::Spacer(column->transform(), 0.55f);
    view->m_N_Button = view->m_Button->transform();
    view->m_TextNbrBalls = Dress(view->m_Button, Localization::GetTranslation("Offers.StartLabel"), "Count");
    view->m_Button->onClick.Add(view, [view] { view->ButtonBeginingAddMoreBallsClicked(); });

    view->m_ButtonInterStep = OfferButton(column->transform(), "InterStep", kOfferSize, "Banner");
    view->m_N_ButtonInterStep = view->m_ButtonInterStep->transform();
    view->m_TextMult = Dress(view->m_ButtonInterStep, Localization::GetTranslation("Offers.InterStepLabel"), "Mult");
    view->m_ButtonInterStep->onClick.Add(view, [view] { view->ButtonInterStepMultBallsClicked(); });

    view->m_ButtonPlay = OfferButton(column->transform(), "Play", kPlaySize, "ButtonPrimary");
    UIBuilder::Text(view->m_ButtonPlay, {.name = "Label", .text = Localization::GetTranslation("Offers.Play"),
                                         .style = "ButtonPrimary", .size = {460.f, 130.f}, .autoSize = true});
    view->m_ButtonPlay->onClick.Add(view, [view] { view->ButtonPlayClicked(); });
    // The resume control in the play button's place: a press goes on.
    Image* resume = UIBuilder::Image(view->m_ButtonPlay->transform()->parent(),
                                     {.name = "Resume", .style = "ButtonPrimary", .size = kPlaySize});
    UIBuilder::Text(resume, {.name = "Label", .text = Localization::GetTranslation("Offers.Resume"), .style = "ButtonPrimary",
                             .size = {460.f, 130.f}, .autoSize = true});
    // The resume control sits in the same holder and has the same size as the play button. Update
    // shows it only while that button is inactive, so the two never compete for a press.
    resume->gameObject()->AddComponent<onButtonPlayInterStep>();
    view->m_PlayInterStep = resume->gameObject();
    UIBuilder::Spacer(column->transform(), 1.f);

    // Awake skips pointers that are still null, so the parts are switched off here, once they all
    // exist.
    for (GameObject* g : {view->m_Button->gameObject(), view->m_ButtonInterStep->gameObject(),
                          view->m_ButtonPlay->gameObject(), view->m_PlayInterStep})
        g->SetActive(false);
    return view;
}

void RVAddMoreBallsView::Awake() {
    View<RVAddMoreBallsView>::Awake();
    if (m_Button) m_Button->gameObject()->SetActive(false);
    HideInterStepMultBalls();
}

void RVAddMoreBallsView::Update() {
    View<RVAddMoreBallsView>::Update();
    GeneralManager* general = GeneralManager::Instance();
    const bool paused = general && general->State() == GameState::Paused;
    // Clearing the flag outside a pause means a later pause with no offer does not bring up the
    // resume control.
    if (!paused) m_InterStepOffered = false;
    // After the video button (whatever the video's outcome) the game may
    // stay Paused: the resume control is then the way on.
    const bool resume = paused && m_InterStepOffered && !m_InterStepRoutine && m_ButtonPlay &&
                        !m_ButtonPlay->gameObject()->activeSelf();
    // The running sequence is part of the condition because both buttons are still hidden during
    // its first second, when the resume control would otherwise flash up. Comparing first avoids a
    // SetActive call on every frame.
    if (m_PlayInterStep && m_PlayInterStep->activeSelf() != resume) m_PlayInterStep->SetActive(resume);
}

void RVAddMoreBallsView::ShowBeginingAddMoreBalls(int ValuetoShow, Vector2 m_NbrBallsAddedMinMax) {
    // Two sequences at once would write to the same text and scale, so a new offer replaces the
    // running one.
    if (m_StartRoutine) StopCoroutine(m_StartRoutine);
    m_StartRoutine = StartCoroutine(BeginingSequence(ValuetoShow, m_NbrBallsAddedMinMax));
}

void RVAddMoreBallsView::ShowInterStepMultBalls(int ValuetoShow, Vector2 m_MultMinMax) {
    if (m_InterStepRoutine) StopCoroutine(m_InterStepRoutine);
    m_InterStepOffered = true;
    m_InterStepRoutine = StartCoroutine(InterStepSequence(ValuetoShow, m_MultMinMax));
}

Routine RVAddMoreBallsView::BeginingSequence(int value, Vector2 range) {
    co_await WaitForSeconds(0.f);
    // The tutorial view is asked directly only when there is no TutoManager.
    if (TutoManager* tuto = TutoManager::Instance()) tuto->StopTuto();
    else if (TutoView* view = TutoView::Instance()) view->StopTuto();
    // A drawer open over the menu keeps the button away until it closes.
    if (m_TemporaryHidden) wasShowing = true;
    else m_Button->gameObject()->SetActive(true);
    // The roll runs even while a drawer keeps the button hidden, so the number is up to date when
    // TemporaryHide brings the button back.
    co_await Roll(m_N_Button, m_TextNbrBalls, value, range, kStartTicks, false);
    // An empty handle tells IsStartRolling that the number has settled.
    m_StartRoutine = {};
}

Routine RVAddMoreBallsView::InterStepSequence(int value, Vector2 range) {
    co_await WaitForSeconds(kInterStepDelay);
    // The play button appears along with the video button and before the roll, so the player can
    // go on without waiting for the number. Pressing it stops this coroutine through
    // HideInterStepMultBalls.
    m_ButtonPlay->gameObject()->SetActive(true);
    m_ButtonInterStep->gameObject()->SetActive(true);
    co_await Roll(m_N_ButtonInterStep, m_TextMult, value, range, kInterStepTicks, true);
    m_InterStepRoutine = {};
}

// The ticking numbers are only for show; the result is already in value. With a range of 2 to 5
// and 15 ticks the text runs 2, 3, 4, 5, 2 and so on, stops on 4 after 0.75 s and then jumps to
// value.
Routine RVAddMoreBallsView::Roll(Transform* part, Text* text, int value, Vector2 range, int ticks, bool factor) {
    auto show = [text, factor](int n) {
        text->text = factor ? Localization::GetTranslation("Offers.Multiplier", n) : Localization::GetTranslation("Offers.BallCount", n);
    };
    // A pulse left over from an earlier offer would fight the scale-in over the same transform.
    Tweens::Kill(part);
    part->SetLocalScale(Vector3::one() * kFromScale);
    Tween::Scale(part, Vector3::one(), kScaleIn).SetEase(Ease::Linear);
    const int first = static_cast<int>(std::floor(range.x));
    int shown = first;
    for (int i = 0; i < ticks; ++i) {
        show(shown);
        shown += 1;
        // Wraps after passing the upper end, so range.y itself is shown when it is whole. A range
        // with a single number keeps showing that number.
        if (static_cast<float>(shown) > range.y) shown = first;
        LevelRunFeedback::Vibrate(LevelHaptic::Soft);
        co_await WaitForSeconds(kTick);
    }
    show(value);
    Pop(part);
    LevelRunFeedback::Vibrate(LevelHaptic::Medium);
}

// Starts at 1.1, returns to 1 in 0.2 s, rests for 0.2 s and then swings between 1 and 1.1, one
// second each way, until the tweens are killed.
void RVAddMoreBallsView::Pop(Transform* part) {
    Tweens::Kill(part);
    part->SetLocalScale(Vector3::one() * kPopScale);
    Tween::Scale(part, Vector3::one(), kScaleIn).SetEase(Ease::Linear);
    // Both tweens drive the same scale. The delay of 0.4 s starts this one only after the first
    // has finished.
    Tween::Scale(part, Vector3::one() * kPopScale, kPulse)
        .SetDelay(kScaleIn + kPulseDelay)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

void RVAddMoreBallsView::HideBeginingAddMoreBalls() {
    // A sequence still to come would bring the button back.
    if (m_StartRoutine) StopCoroutine(m_StartRoutine);
    m_StartRoutine = {};
    if (m_N_Button) Tweens::Kill(m_N_Button);
    if (m_Button) m_Button->gameObject()->SetActive(false);
    // Otherwise closing a drawer would bring back an offer that has been withdrawn.
    wasShowing = false;
}

// Leaves m_InterStepOffered set on purpose: with the buttons gone and the handle empty, that flag
// lets Update show the resume control while the game is still Paused.
void RVAddMoreBallsView::HideInterStepMultBalls() {
    if (m_InterStepRoutine) StopCoroutine(m_InterStepRoutine);
    m_InterStepRoutine = {};
    if (m_N_ButtonInterStep) Tweens::Kill(m_N_ButtonInterStep);
    if (m_ButtonInterStep) m_ButtonInterStep->gameObject()->SetActive(false);
    if (m_ButtonPlay) m_ButtonPlay->gameObject()->SetActive(false);
}

void RVAddMoreBallsView::ButtonBeginingAddMoreBallsClicked() {
    if (RVAddMoreBallsManager* manager = RVAddMoreBallsManager::Instance()) manager->ButtonBeginingAddMoreBallsClicked();
    // Hiding at once keeps a second press from asking for another video.
    HideBeginingAddMoreBalls();
}

void RVAddMoreBallsView::ButtonInterStepMultBallsClicked() {
    if (RVAddMoreBallsManager* manager = RVAddMoreBallsManager::Instance()) manager->ButtonInterStepMultBallsClicked();
    // The game is still Paused here, so the resume control takes over until the reward callback or
    // a press resumes play.
    HideInterStepMultBalls();
}

void RVAddMoreBallsView::ButtonPlayClicked() {
    if (RVAddMoreBallsManager* manager = RVAddMoreBallsManager::Instance()) manager->ResumeGame();
    // ResumeGame already hides the pair; this call covers the case of no manager.
    HideInterStepMultBalls();
}

void RVAddMoreBallsView::TemporaryHide(bool hide) {
    if (!m_Button) return;
    if (hide) {
        if (m_TemporaryHidden) return;  // a second drawer over the first keeps what was remembered
        m_TemporaryHidden = true;
        // Recorded only for the first drawer. A second one would find the button already off and
        // remember false, and the offer would be lost on closing.
        wasShowing = m_Button->gameObject()->activeInHierarchy();
        m_Button->gameObject()->SetActive(false);
    } else {
        m_TemporaryHidden = false;
        // Restores the remembered state without checking that a drawer was open, so false belongs
        // only after a true.
        m_Button->gameObject()->SetActive(wasShowing);
    }
}

namespace {
// The menu up, the level built.
bool MenuUp(std::string& error) {
    if (!UIDriver::WaitUntilReady(StartScreen::kPlayPath, 2.f, &error)) return false;
    return true;
}
}  // namespace

void RVAddMoreBallsView::RegisterGallery() {
    GalleryRegistry::Register(
        "RVAddMoreBalls",
        {{"start_of_level",
          [](std::string& error) {
              RVAddMoreBallsManager* manager = RVAddMoreBallsManager::Instance();
              if (!MenuUp(error)) return false;
              if (!manager || !manager->IsEnabled()) {
                  error = "the offers are off (assets/offers.json did not load)";
                  return false;
              }
              // The offer as the menu shows it from level 3 with a video available.
              if (!UIDriver::IsReady(kStartOfferPath)) manager->ShowBeginingAddMoreBalls();
              // Gives the roll and the pop time to finish, so the entry shows the settled number.
              Engine::RunHeadless(90);  // rolled, settled and popped
              return UIDriver::WaitUntilReady(kStartOfferPath, 2.f, &error);
          }},
         {"between_steps", [](std::string& error) {
              RVAddMoreBallsManager* manager = RVAddMoreBallsManager::Instance();
              if (!MenuUp(error)) return false;
              if (!manager || !manager->IsEnabled()) {
                  error = "the offers are off (assets/offers.json did not load)";
                  return false;
              }
              // The level started from the play button, then the second step
              // begins with balls in its cup: Paused with the offer when a
              // video is available.
              UIDriver::Press(StartScreen::kPlayPath);
              Engine::RunHeadless(20);
              UIDriver::Release();
              Engine::RunHeadless(30);
              GeneralManager* general = GeneralManager::Instance();
              GameManager* game = GameManager::Instance();
              // The size check also guards the index 1 used below.
              if (!game || !general || !general->IsPlaying() || game->m_BallBucketList.size() < 2) {
                  error = "the play control did not start a level of two steps";
                  return false;
              }
              // The count is set directly, as no balls have fallen into the second cup. 24 lies
              // within the 1 to 999 that CanShowInterStep accepts and below the thresholds of Cap,
              // so the rolled factor stands.
              game->m_BallBucketList[1]->NbBallInsideBuffer = 24;
              game->m_BallBucketList[1]->UpdateTextNbrBalls(24);
              game->NextStep();
              // Without test adverts there is no video: the offer as it would show.
              if (general->State() != GameState::Paused) {
                  // Follows the order of OnNextStep, pause first and then the offer, but skips its
                  // checks.
                  general->SetState(GameState::Paused);
                  manager->ShowInterStep();
              }
              Engine::RunHeadless(150);
              // Both buttons have to be ready, since the offer is complete only with its way on
              // without a video.
              return UIDriver::WaitUntilReady(kInterStepPath, 2.f, &error) && UIDriver::WaitUntilReady(kPlayPath, 2.f, &error);
          }}});
}
