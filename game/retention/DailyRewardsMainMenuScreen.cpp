/*
 * Builds the calendar button in the menu's feature row and toggles its visibility. A click is
 * passed on as the Open event, so the button itself knows nothing of what it opens.
 */
#include "game/retention/DailyRewardsMainMenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"

void DailyRewardsMainMenuScreen::SetShown(bool shown) {
    if (dailyRewardButton) dailyRewardButton->gameObject()->SetActive(shown);
}

// Also false when the button is missing. activeSelf reads the button's own flag, so a hidden
// parent does not change the answer.
bool DailyRewardsMainMenuScreen::IsShown() const { return dailyRewardButton && dailyRewardButton->gameObject()->activeSelf(); }

DailyRewardsMainMenuScreen* DailyRewardsMainMenuScreen::Create(Transform* featuresRow) {
    if (!featuresRow) return nullptr;
    Button* button = UIBuilder::Button(featuresRow, {.name = kButtonName, .style = "ButtonIcon", .size = {160, 160},
                                                     .icon = "icon_calendar", .iconSize = 96});
    UIBuilder::SetLayout(button->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                   .minimumSize = {160, 160}});
    UIBuilder::Text(button, {.name = "Caption", .text = Localization::GetTranslation("DailyRewards.Button"),
                                           .style = "Badge", .size = {150, 52}, .autoSize = true, .anchor = {0.5f, 0.f},
                                           .position = {0, -10}});
    // The component lives on the button's own object, so SetShown(false) also switches off the
    // object that carries it.
    auto* screen = button->gameObject()->AddComponent<DailyRewardsMainMenuScreen>();
    screen->dailyRewardButton = button;
    button->onClick.Add(screen, [screen] { screen->Open.Invoke(); });
    button->gameObject()->SetActive(false);
    return screen;
}
