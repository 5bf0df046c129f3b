/*
 * Builds the gear button's canvas at the HUD's sorting order and wires its click to whatever can
 * open the settings at that moment. Layout runs from the safe area through a column and a row to
 * the button.
 */
#include "game/ui/SettingsButtonView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/SettingsView.h"

namespace {
constexpr float kButton = 110.f;
}

// SafeArea [Column [Row [Settings]]]: the gear at the top left, where the HUD leaves it free during the menu.
SettingsButtonView* SettingsButtonView::Create() {
    // Over the HUD, whose top bar shares the corner with it.
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Hud);
    canvas->gameObject()->AddComponent<CanvasGroup>();
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "SafeArea", .margins = {.left = 30.f, .top = 27.f, .right = 30.f}});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column"});
    // The row is as tall as the button, 110, and ShrinkBegin keeps it at the top of the column.
    BoxContainer* row = UIBuilder::HBox(column->transform(), {.name = "Row", .vertical = SizeFlags::ShrinkBegin, .minimumSize = {0.f, kButton}});
    ::Button* gear = UIBuilder::Button(row, {.name = "Settings", .style = "ButtonIcon", .size = {kButton, kButton}, .icon = "icon_gear"});
    UIBuilder::SetLayout(gear->rectTransform(), {.horizontal = SizeFlags::ShrinkBegin, .vertical = SizeFlags::ShrinkCenter,
                                                .minimumSize = {kButton, kButton}});
    auto* view = canvas->gameObject()->AddComponent<SettingsButtonView>();
    // Both targets are looked up on each click, so neither has to exist when this view is built.
    // The menu goes first; the panel is shown directly only when there is no menu, and with
    // neither the click does nothing.
    gear->onClick.Add(view, [] {
        if (MainMenuView* menu = MainMenuView::Instance()) menu->SettingsClicked();
        else if (SettingsView* settings = SettingsView::Instance()) settings->Show();
    });
    view->m_VisibleAtStart = true;
    view->m_FadeInDuration = 0.f;
    return view;
}
