/*
 * Shows a badge with the event's progress and a running countdown. A caller sets the seconds left
 * with SetCountdown; Update then takes the frame time off and passes the result through the same
 * method, so the clamp at zero and the text have one path. The countdown is for display: reaching
 * zero triggers nothing here.
 */
#include "game/retention/PickupEventsMainMenuScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/retention/PickupEventsProgressView.h"

std::string PickupEventsMainMenuScreen::CountdownText(double seconds) {
    const long long t = seconds <= 0.0 ? 0 : static_cast<long long>(std::ceil(seconds));
    return Localization::GetTranslation("PickupEvents.Countdown", static_cast<int>(t / 3600), static_cast<int>(t % 3600 / 60),
                                        static_cast<int>(t % 60));
}

void PickupEventsMainMenuScreen::SetCountdown(double seconds) {
    m_Seconds = seconds < 0.0 ? 0.0 : seconds;
    if (countdownText) countdownText->text = CountdownText(m_Seconds);
}

void PickupEventsMainMenuScreen::Show(bool show) {
    gameObject()->SetActive(show);
    if (show) {
        // Set back to 0.8 first: an earlier Show left the scale at 1, and the pop would have
        // nothing to grow.
        transform()->SetLocalScale(Vector3(0.8f, 0.8f, 1.f));
        Tween::Scale(transform(), 1.f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
    }
}

bool PickupEventsMainMenuScreen::IsShown() const { return gameObject()->activeInHierarchy(); }

// Unscaled time, so slowing or stopping the game's time scale does not hold the countdown.
void PickupEventsMainMenuScreen::Update() { SetCountdown(m_Seconds - static_cast<double>(Time::unscaledDeltaTime())); }

PickupEventsMainMenuScreen* PickupEventsMainMenuScreen::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Menu);
    // A badge on the left under the HUD, beside the held cup and clear of
    // the play control and a banner at the bottom:
    // Column [Progress [Icon, Column [Title, Bar]], Time [Countdown]].
    Image* panel = UIBuilder::Image(canvas, {.name = "Panel", .style = "Panel", .size = {340.f, 230.f}, .raycastTarget = false,
                                             .anchor = {0.f, 1.f}, .position = {195.f, -400.f}});
    BoxContainer* column = UIBuilder::VBox(panel->transform(), {.name = "Column", .separation = 4, .alignment = BoxAlignment::Center});
    PickupEventsProgressView* progress = PickupEventsProgressView::Create(column->transform(), {310.f, 120.f});
    BoxContainer* time = UIBuilder::HBox(column->transform(), {.name = "Time", .separation = 8, .alignment = BoxAlignment::Center});
    UIBuilder::SetLayout(time->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {310.f, 70.f}});
    Text* countdown = UIBuilder::Text(time, {.name = "Countdown", .style = "Body", .size = {300, 64}, .autoSize = true});
    UIBuilder::SetLayout(countdown->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                      .minimumSize = {300, 64}});
    // Added to the panel's own object, so Show switches the panel itself.
    auto* screen = panel->gameObject()->AddComponent<PickupEventsMainMenuScreen>();
    screen->progressView = progress;
    screen->countdownText = countdown;
    panel->gameObject()->SetActive(false);
    return screen;
}
