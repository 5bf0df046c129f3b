// The pickup events' badge on the main menu, at both phone shapes and under a
// notch: wholly on screen inside the safe area, and clear of every feature
// button (and the label under it) and of the row they stand in, so none of
// them is covered, however many the features put there.
#include "tests/game/ui/GameView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIGeometry.h"
#include "game/retention/DailyRewardsMainMenuScreen.h"
#include "game/retention/PickupEventsController.h"
#include "game/retention/PickupEventsSettingsModel.h"
#include "game/retention/PickupEventsMainMenuScreen.h"
#include "game/ui/MainMenuView.h"

namespace {
using namespace game_view;

Rect ScreenBox(RectTransform* rt) { return ScreenFrame::Of(rt->transform(), rt->rootCanvas()).ScreenBounds(rt->rect()); }

// The screen boxes of every shown element under `t`.
void ShownBoxes(Transform* t, std::vector<std::pair<std::string, Rect>>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (!c->gameObject()->activeInHierarchy()) continue;
        if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) out.emplace_back(c->gameObject()->name(), ScreenBox(rt));
        ShownBoxes(c, out);
    }
}

TEST(MenuBadgeLayoutTest, ThePickupBadgeStaysInTheSafeAreaAndClearOfTheFeatureButtons) {
    struct Case {
        int width, height;
        Margins insets;  // screen pixels
    };
    const Case cases[] = {{540, 960, {}}, {1080, 2400, {}}, {1080, 2400, {.top = 130.f, .bottom = 60.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " notch " << c.insets.top);
        Screen::SetSize(c.width, c.height);
        SafeAreaPanel::SetScreenInsets(c.insets);
        LevelHarness h;
        std::string why;
        ASSERT_TRUE(PickupEventsSettingsModel::Load(Assets::Path("retention/pickup_events.json"), why)) << why;
        ASSERT_TRUE(Boot(h, 3));
        ASSERT_TRUE(h.RunUntil([] { return UIDriver::IsReady(MainMenuView::kPlayPath); }, 10.f));
        // An event running, and the daily rewards' button in the feature row.
        PickupEventsController* events = PickupEventsController::Instance();
        ASSERT_NE(events, nullptr);
        events->SetIsEnabled(true);
        ASSERT_TRUE(events->IsEnabled());
        events->OnExitMainMenu();
        events->OnEnterMainMenu();
        ASSERT_NE(DailyRewardsMainMenuScreen::Instance(), nullptr);
        DailyRewardsMainMenuScreen::Instance()->SetShown(true);
        h.Frames(30);  // the badge's opening scale has settled
        GameObject* badge = UIDriver::Find(PickupEventsMainMenuScreen::kPanelPath, &why);
        ASSERT_NE(badge, nullptr) << why;
        ASSERT_TRUE(badge->activeInHierarchy()) << "the event runs: its badge shows";
        const Rect b = ScreenBox(badge->GetComponent<RectTransform>());
        // Screen pixels, y up from the bottom edge.
        EXPECT_GE(b.x, c.insets.left);
        EXPECT_LE(b.xMax(), c.width - c.insets.right);
        EXPECT_GE(b.y, c.insets.bottom);
        EXPECT_LE(b.yMax(), c.height - c.insets.top);
        MainMenuView* menu = MainMenuView::Instance();
        ASSERT_NE(menu, nullptr);
        // The row itself (the whole width, more buttons come with more features) and all in it.
        std::vector<std::pair<std::string, Rect>> features{{"the feature row", ScreenBox(menu->m_Features->rectTransform())}};
        ShownBoxes(menu->m_Features->transform(), features);
        ASSERT_GT(features.size(), 1u) << "the daily rewards' button shows";
        for (const auto& [name, box] : features) {
            const Rect cut = IntersectRects(b, box);
            EXPECT_TRUE(cut.width <= 0.f || cut.height <= 0.f) << "the badge covers " << name;
        }
    }
    PickupEventsSettingsModel::Clear();
    SafeAreaPanel::SetScreenInsets({});
    Screen::SetSize(kWidth, kHeight);
}
}  // namespace
