/*
 * Builds the full-screen placeholder for a test advert and counts it down in real time. Open
 * creates the canvas, the texts and, for a skippable advert, the button, then hands back the view;
 * Update refreshes the countdown until time runs out. Both the timeout and the Skip button end in
 * Close, which destroys the canvas object and reports once whether the player skipped. Texts and
 * sorting order come from one shared look that SetLook replaces.
 */
#include "game/publishing/TestAdvertView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/publishing/Tavlor.h"

namespace {
TestAdvertView::Look& LookHeld() {
    static TestAdvertView::Look look;
    return look;
}
}  // namespace

void TestAdvertView::SetLook(Look look) { LookHeld() = std::move(look); }
const TestAdvertView::Look& TestAdvertView::GetLook() { return LookHeld(); }

TestAdvertView* TestAdvertView::Open(const std::string& kind, const std::string& placement, float seconds,
                                     bool skippable, std::function<void(bool skipped)> onClosed) {
    const Look& look = GetLook();
    ::Canvas* canvas = UIBuilder::Canvas("TestAdvert", look.sortingOrder);
    // The advert stays up, and its callback stays due, when the game loads another scene.
    DontDestroyOnLoad(canvas->gameObject());
    // Opaque and stretched over the whole screen: an advert hides the game
    // and every touch lands on it.
    UIBuilder::Image(canvas, {.name = "Backdrop", .color = Color(0.07f, 0.08f, 0.12f, 1.f), .stretch = true});
    BoxContainer* panel = UIBuilder::VBox(canvas->transform(), {.name = "Panel", .separation = 40,
                                                                .alignment = BoxAlignment::Center});
    auto row = [](Component* element, Vector2 size) {
        UIBuilder::SetLayout(element->GetComponent<RectTransform>(),
                             {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = size});
    };
    row(UIBuilder::Text(panel, {.name = "Title", .text = look.title(), .fontSize = 96, .bold = true, .autoSize = true}),
        {900, 140});
    row(UIBuilder::Text(panel, {.name = "Placement", .text = kind + " - " + (placement.empty() ? "no placement" : placement),
                                .fontSize = 48, .color = Color(0.75f, 0.78f, 0.85f, 1.f), .autoSize = true}),
        {900, 80});
    Text* countdown = UIBuilder::Text(panel, {.name = "Countdown", .fontSize = 150,
                                              .color = Color(1.f, 0.85f, 0.3f, 1.f), .bold = true});
    row(countdown, {900, 200});
    Button* skip = nullptr;
    if (skippable) {
        skip = UIBuilder::Button(panel, {.name = "Skip", .label = look.skip(), .size = {420, 140},
                                         .color = Color(0.85f, 0.87f, 0.92f, 1.f)});
        row(skip, {420, 140});
    }

    TestAdvertView* view = canvas->gameObject()->AddComponent<TestAdvertView>();
    view->m_OpenedAt = Time::realtimeSinceStartup();
    view->m_Seconds = seconds;
    view->m_Countdown = countdown;
    view->m_OnClosed = std::move(onClosed);
    if (skip) skip->onClick.Add(view, &TestAdvertView::Skip);
    // Fills the number in before the first Update; it needs the start time, duration and text
    // element set above.
    view->ShowCountdown();
    return view;
}

float TestAdvertView::secondsLeft() const {
    const double left = m_Seconds - (Time::realtimeSinceStartup() - m_OpenedAt);
    return left > 0.0 ? static_cast<float>(left) : 0.f;
}

void TestAdvertView::Skip() { Close(true); }

void TestAdvertView::Update() {
    if (m_Closed) return;
    if (secondsLeft() <= 0.f) {
        Close(false);
        return;
    }
    ShowCountdown();
}

void TestAdvertView::ShowCountdown() {
    // Rounded up, so the number reaches 0 only when time is up: opened at 100 for 2 seconds, at
    // 101.5 there is 0.5 left and 1 is shown.
    const int seconds = static_cast<int>(std::ceil(secondsLeft()));
    // Update comes here every frame while the advert is open; the text is rebuilt only when the
    // whole second changes.
    if (seconds == m_Shown || !m_Countdown) return;
    m_Shown = seconds;
    m_Countdown->text = GetLook().countdown(seconds);
}

void TestAdvertView::Close(bool skipped) {
    if (m_Closed) return;
    m_Closed = true;
    Object::Destroy(gameObject());
    // The callback may open the next advert at once, so the view is marked closed and its
    // destruction requested first. Moving the callback out and emptying the member means it can
    // run only once.
    auto onClosed = std::move(m_OnClosed);
    m_OnClosed = nullptr;
    if (onClosed) onClosed(skipped);
}

void TestAdvertView::RegisterGallery() {
    GalleryRegistry::Register("TestAdvert", {{"", [](std::string& /*error*/) {
                                                  // The switched settings last just long enough for
                                                  // the show: with no placeholder up, it opens inside
                                                  // the call and takes its 10 seconds then, so the
                                                  // kept record can go straight back.
                                                  const PublisherSettings kept = Tavlor::Settings();
                                                  PublisherSettings shown = kept;
                                                  shown.TestAds = true;
                                                  shown.TestAdSeconds = 10.f;  // outlasts the gallery's settling
                                                  Tavlor::SetSettings(shown);
                                                  Tavlor::ShowRewardedVideo(nullptr, "RV_PitStop");
                                                  Tavlor::SetSettings(kept);
                                                  return true;
                                              }}});
}
