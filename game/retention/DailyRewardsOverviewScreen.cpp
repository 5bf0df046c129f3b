/*
 * Builds the popup that lists the days and drives its rows. SetDayProgress puts the rows in their
 * resting state and remembers the unlocked count, from which AnimateToDay later picks the row to
 * start at, so it has to run first. Show opens and closes the canvas; each opening starts a fresh
 * hidePromise, and closing resolves it for whoever waits on WaitUntilHidden.
 */
#include "game/retention/DailyRewardsOverviewScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/foundation/FadeAnimationView.h"
#include "game/foundation/UiScaleAnimationView.h"
#include "game/retention/CardView.h"
#include "game/retention/DailyRewardsRowView.h"
#include "game/retention/DailyRewardsSettingsModel.h"

// Unlocked and claimed are counts, currentDay is a zero-based index. With unlocked 3, currentDay 2
// and claimedDays 2, rows 0 to 2 are filled, row 2 is the last filled one, row 3 is marked as
// tomorrow and rows 0 and 1 get the checkmark.
void DailyRewardsOverviewScreen::SetDayProgress(int unlocked, int currentDay, int claimedDays,
                                                const std::vector<ConcreteDayModel>& days) {
    Debug::Log(Format("[{0}] Displaying overview: unlocked days = {1}, claimed days = {2}, currentDay = {3}",
                      "DailyRewardsOverviewScreen", unlocked, claimedDays, currentDay));
    unlockedDays = unlocked;
    for (size_t i = 0; i < rowViews.size(); ++i) {
        DailyRewardsRowView* row = rowViews[i].get();
        if (!row) continue;
        const int n = static_cast<int>(i);
        row->SetDay(n);
        row->SetIsFilled(n <= unlocked - 1, n == unlocked - 1);
        row->SetAsTomorrow(n == currentDay + 1);
        row->SetClaimed(n <= claimedDays - 1);
        // There can be more rows than days passed in; a row without a day keeps the cards it has.
        if (i < days.size()) row->SetCards(days[i]);
    }
}

Promise<> DailyRewardsOverviewScreen::AnimateToDay(int day) {
    Promise<> chain = Promise<>::Resolved();
    // Starts at the last filled row, not the one after it, because that row's outgoing line is
    // still empty. With unlockedDays 2 and day 2, row 1 fills its outgoing line, then row 2 fills
    // its incoming line and badge and stops there. A day before the starting row animates nothing.
    for (int i = std::max(0, unlockedDays - 1); i <= day && i < static_cast<int>(rowViews.size()); ++i) {
        Ref<DailyRewardsRowView> row = rowViews[static_cast<size_t>(i)];
        const bool last = i == day;
        // Each row starts only when the one before has finished; a row destroyed meanwhile is
        // skipped and the chain goes on.
        chain = chain.Then(this, [row, last] { return row ? row->AnimateFillUp(last) : Promise<>::Resolved(); });
    }
    return chain;
}

Promise<> DailyRewardsOverviewScreen::Show(bool show) {
    if (!show) {
        gameObject()->SetActive(false);
        // The canvas is already off here, so code that waits for the hide finds the screen closed.
        // The check keeps a repeated hide from resolving the same promise twice.
        if (hidePromise.IsPending()) hidePromise.Resolve();
        return Promise<>::Resolved();
    }
    gameObject()->SetActive(true);
    // Replaced on every opening, so WaitUntilHidden must be called after Show(true); a promise
    // taken earlier belongs to the previous showing.
    hidePromise = Promise<>();
    if (backdropAnimation) backdropAnimation->Play(false, true);
    // The returned promise follows the panel's pop only. The backdrop fade runs beside it and is
    // not waited for.
    return showAnimation ? showAnimation->Play(false, true) : Promise<>::Resolved();
}

void DailyRewardsOverviewScreen::BlockInput(bool block) {
    if (blocker) blocker->SetActive(block);
}

bool DailyRewardsOverviewScreen::IsShown() const { return gameObject()->activeSelf(); }

DailyRewardsOverviewScreen* DailyRewardsOverviewScreen::Create(const DailyRewardsSettingsModel* settings) {
    Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Popup);
    Image* backdrop = UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    auto* fade = backdrop->gameObject()->AddComponent<FadeAnimationView>();
    fade->duration = 0.2f;
    // A tap anywhere closes the overview.
    Button* close = UIBuilder::Button(canvas, {.name = "Close", .color = Color::clear(), .stretch = true});
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "Area", .margins = {.left = 30.f, .top = 60.f, .right = 30.f, .bottom = 60.f}});
    // The panel takes the screen's width (a tall phone is narrower in canvas units) and its rows' height.
    BoxContainer* centre = UIBuilder::VBox(area->transform(), {.name = "Centre", .alignment = BoxAlignment::Center});
    // Not a raycast target, so a tap on the panel is left to the full-screen close button created
    // before it.
    Image* panel = UIBuilder::Image(centre, {.name = "Panel", .style = "PopupPanel", .size = {1000, 1560}, .raycastTarget = false});
    UIBuilder::SetLayout(panel->rectTransform(), {.horizontal = SizeFlags::Fill, .vertical = SizeFlags::ShrinkCenter,
                                                  .minimumSize = {0, 1560}});
    MarginContainer* margin = UIBuilder::Margin(panel->transform(), {.name = "Margin", .margins = {.left = 40.f, .top = 40.f, .right = 40.f, .bottom = 40.f}});
    BoxContainer* column = UIBuilder::VBox(margin->transform(), {.name = "Column", .separation = 14.f, .alignment = BoxAlignment::Center});
    Text* title = UIBuilder::Text(column, {.name = "Title", .text = Localization::GetTranslation("DailyRewards.Title"),
                                           .style = "Title", .size = {700, 150}, .autoSize = true});
    UIBuilder::SetLayout(title->rectTransform(), {.minimumSize = {0, 150}});
    auto* screen = canvas->gameObject()->AddComponent<DailyRewardsOverviewScreen>();
    // Null settings or fewer than five days still give five rows; seven days give seven.
    const int rows = std::max(5, settings ? static_cast<int>(settings->days.size()) : 5);
    for (int i = 0; i < rows; ++i) {
        DailyRewardsRowView* row = DailyRewardsRowView::Create(column->transform(), i);
        // The row keeps plain pointers to the settings and, below, into their days, so the
        // settings must outlive the screen and their days must not be rebuilt while it exists.
        row->settings = settings;
        row->rewardSettings = &CardView::Settings();
        if (settings && i < static_cast<int>(settings->days.size())) row->authoredCards = &settings->days[static_cast<size_t>(i)].cards;
        // The track starts at the first day and ends at the last.
        if (i == 0 && row->lineBottomImage) row->lineBottomImage->gameObject()->SetActive(false);
        // AnimateFillUp skips a line that is switched off, so the hidden ends of the track cost no
        // waiting time.
        if (i == rows - 1 && row->lineTopImage) row->lineTopImage->gameObject()->SetActive(false);
        screen->rowViews.push_back(row);
    }
    Text* hint = UIBuilder::Text(column, {.name = "Hint", .text = Localization::GetTranslation("DailyRewards.TapToClose"),
                                          .style = "Hint", .size = {700, 80}, .autoSize = true});
    UIBuilder::SetLayout(hint->rectTransform(), {.minimumSize = {0, 80}});
    // Over everything: takes every touch while the sequence runs.
    Image* block = UIBuilder::Image(canvas, {.name = "Blocker", .color = Color::clear(), .stretch = true});
    // Sits on the panel rather than the canvas, so the backdrop does not scale with it.
    auto* pop = panel->gameObject()->AddComponent<UiScaleAnimationView>();
    pop->fromMultiplier = 0.7f;
    pop->duration = 0.3f;
    screen->showAnimation = pop;
    screen->backdropAnimation = fade;
    screen->blocker = block->gameObject();
    screen->clickToCloseButton = close;
    close->onClick.Add(screen, [screen] { screen->Show(false); });
    block->gameObject()->SetActive(false);
    canvas->gameObject()->SetActive(false);
    return screen;
}
