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
        transform()->SetLocalScale(Vector3(0.8f, 0.8f, 1.f));
        Tween::Scale(transform(), 1.f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
    }
}

bool PickupEventsMainMenuScreen::IsShown() const { return gameObject()->activeInHierarchy(); }

void PickupEventsMainMenuScreen::Update() { SetCountdown(m_Seconds - static_cast<double>(Time::unscaledDeltaTime())); }

PickupEventsMainMenuScreen* PickupEventsMainMenuScreen::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Menu);
    // Under the HUD's top strip, clear of the play control at the bottom.
    Image* panel = UIBuilder::Image(canvas, {.name = "Panel", .style = "Panel", .size = {900.f, 300.f}, .raycastTarget = false,
                                             .anchor = {0.5f, 1.f}, .position = {0.f, -430.f}});
    BoxContainer* column = UIBuilder::VBox(panel->transform(), {.name = "Column", .separation = 10, .alignment = BoxAlignment::Center});
    PickupEventsProgressView* progress = PickupEventsProgressView::Create(column->transform(), {820.f, 150.f});
    BoxContainer* row = UIBuilder::HBox(column->transform(), {.name = "Time", .separation = 16, .alignment = BoxAlignment::Center});
    UIBuilder::SetLayout(row->rectTransform(), {.minimumSize = {820.f, 80.f}});
    Image* clock = UIBuilder::Image(row, {.name = "Clock", .sprite = "icon_clock", .style = "Body", .size = {70, 70}, .iconTint = true,
                                          .raycastTarget = false});
    UIBuilder::SetLayout(clock->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                  .minimumSize = {70, 70}});
    Text* countdown = UIBuilder::Text(row, {.name = "Countdown", .style = "Body", .size = {420, 80}, .autoSize = true});
    UIBuilder::SetLayout(countdown->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {420, 80}});
    auto* screen = panel->gameObject()->AddComponent<PickupEventsMainMenuScreen>();
    screen->progressView = progress;
    screen->countdownText = countdown;
    panel->gameObject()->SetActive(false);
    return screen;
}
