// Popups one at a time: a second one asked for while the first is open
// waits, opens once the first has gone, and its promise resolves only after
// it has closed itself; nothing under an open popup takes a tap; popups open
// and close on real time, at time scale 0 too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIDriver.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

class PopupServiceTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A screen below the popups with a button of its own.
        Canvas* screen = UIBuilder::Canvas("Menu", 0);
        Button* below = UIBuilder::Button(screen->transform(), "Shop", "SHOP", {600, 300});
        below->rectTransform()->SetAnchoredPosition({0, -600});  // below the popup's window, under its backdrop
        below->onPointerDown.Add([this] { ++belowPresses; });
        popups = PopupService::Create(70);
        Settle();
    }
    // A popup whose "Ok" button closes it.
    PopupService::Builder WithOk() {
        return [this](RectTransform* window) {
            Button* ok = UIBuilder::Button(window->transform(), "Ok", "OK", {400, 160});
            ok->onClick.Add(ok, [this] { popups->Close(); });
        };
    }
    const Vector2 kShop{270, 180};  // the screen button's centre (half scale at 540x960)

    PopupService* popups = nullptr;
    int belowPresses = 0;
};

TEST_F(PopupServiceTest, TwoAskedAtOnceOpenOneAfterTheOther) {
    std::vector<std::string> events;
    popups->Show("First", WithOk()).Then([&] { events.push_back("first closed"); });
    popups->Show("Second", WithOk()).Then([&] { events.push_back("second closed"); });
    EXPECT_EQ(popups->openName(), "First");
    EXPECT_EQ(popups->waiting(), 1);
    EXPECT_EQ(UIDriver::Find("Popups/Second", &events.emplace_back()), nullptr) << "the second waits, unbuilt";
    events.clear();

    std::string why;
    ASSERT_TRUE(UIDriver::WaitUntilReady("Popups/First/Window/Ok", 1.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap("Popups/First/Window/Ok", &why)) << why;
    Frames(3);
    EXPECT_TRUE(events.empty()) << "closing takes its fade";
    EXPECT_EQ(popups->openName(), "First");
    ASSERT_TRUE(UIDriver::WaitUntilReady("Popups/Second/Window/Ok", 1.f, &why)) << why;
    EXPECT_EQ(events, (std::vector<std::string>{"first closed"}));
    EXPECT_EQ(popups->waiting(), 0);
    EXPECT_EQ(UIDriver::Find("Popups/First", &why), nullptr) << "the first is gone";

    Frames(10);
    EXPECT_EQ(events.size(), 1u) << "the second resolves only when it closes";
    ASSERT_TRUE(UIDriver::Tap("Popups/Second/Window/Ok", &why)) << why;
    Engine::RunHeadlessUntil([&] { return !popups->IsOpen(); }, 60);
    EXPECT_EQ(events, (std::vector<std::string>{"first closed", "second closed"}));
    EXPECT_TRUE(UIDriver::IsReady("Menu/Shop")) << UIDriver::WhyNotReady("Menu/Shop");
}

TEST_F(PopupServiceTest, NothingBelowAnOpenPopupTakesATap) {
    popups->Show("Gift", WithOk());
    // From the frame it is asked for, while it fades in, and once it is up:
    // the backdrop takes the touches.
    for (int round = 0; round < 2; ++round) {
        const std::string why = UIDriver::WhyNotReady("Menu/Shop");
        EXPECT_NE(why.find("covered by \"Popups/Gift/Backdrop\""), std::string::npos) << why;
        ScriptedPointer::Tap(kShop);
        Frames(30);
    }
    EXPECT_EQ(belowPresses, 0);
    popups->Close();
    Engine::RunHeadlessUntil([&] { return !popups->IsOpen(); }, 60);
    ScriptedPointer::Tap(kShop);
    Frames(3);
    EXPECT_EQ(belowPresses, 1) << "the popup gone, the screen below takes taps again";
}

TEST_F(PopupServiceTest, OpensAndClosesOnRealTimeAtTimeScaleZero) {
    Time::SetTimeScale(0.f);
    bool closed = false;
    popups->Show("Pause", WithOk()).Then([&] { closed = true; });
    const int fadeFrames = static_cast<int>(popups->fadeDuration * 60.f + 0.5f);
    Frames(1);
    GameObject* popup = popups->openPopup();
    ASSERT_NE(popup, nullptr);
    Transform* window = popup->transform()->Find("Window");
    CanvasGroup* group = window->gameObject()->GetComponent<CanvasGroup>();
    const Image* backdrop = popup->transform()->Find("Backdrop")->gameObject()->GetComponent<Image>();
    EXPECT_LT(backdrop->color.a, popups->dim.a);
    EXPECT_LT(group->alpha, 0.5f);
    EXPECT_LT(window->localScale().x, 1.f);
    EXPECT_FALSE(UIDriver::IsReady("Popups/Pause/Window/Ok")) << "not interactable while it opens";
    Frames(fadeFrames + 2);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_FLOAT_EQ(backdrop->color.a, popups->dim.a);
    EXPECT_NEAR(window->localScale().x, 1.f, 1e-4f);
    std::string why;
    ASSERT_TRUE(UIDriver::Tap("Popups/Pause/Window/Ok", &why)) << why;
    Frames(fadeFrames + 4);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(popups->IsOpen());
    Time::SetTimeScale(1.f);
}

TEST_F(PopupServiceTest, ScreensOfTheirOwnTakeTurnsWithThePopups) {
    // A popup, then two screens of their own, then a popup: each waits for
    // the one before; a screen gone while it waits is skipped, and one
    // destroyed while it holds the turn frees it.
    std::vector<std::string> events;
    GameObject* bonus = GameObject::Create("Bonus");
    GameObject* daily = GameObject::Create("Daily");
    GameObject* gone = GameObject::Create("Gone");
    popups->Show("Gift", WithOk()).Then([&] { events.push_back("gift closed"); });
    popups->Reserve("Bonus", bonus).Then([&] { events.push_back("bonus turn"); });
    popups->Reserve("Gone", gone).Then([&] { events.push_back("gone turn"); });
    popups->Reserve("Daily", daily).Then([&] { events.push_back("daily turn"); });
    popups->Show("Last", WithOk()).Then([&] { events.push_back("last closed"); });
    EXPECT_EQ(popups->waiting(), 4);
    Object::Destroy(gone);
    popups->Release("Nobody");  // a name holding nothing changes nothing

    std::string why;
    ASSERT_TRUE(UIDriver::WaitUntilReady("Popups/Gift/Window/Ok", 1.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap("Popups/Gift/Window/Ok", &why)) << why;
    Engine::RunHeadlessUntil([&] { return events.size() >= 2; }, 60);
    EXPECT_EQ(events, (std::vector<std::string>{"gift closed", "bonus turn"}));
    EXPECT_TRUE(popups->IsOpen());
    EXPECT_EQ(popups->openName(), "Bonus");
    EXPECT_EQ(popups->openPopup(), nullptr) << "the screen shows on its own canvas";
    popups->Close();  // the popup kit's close does not end a screen's turn
    Frames(30);
    EXPECT_EQ(popups->openName(), "Bonus");

    popups->Release("Bonus");
    EXPECT_EQ(events.back(), "daily turn") << "the gone screen was skipped";
    Object::Destroy(daily);  // destroyed while it holds the turn
    Frames(2);
    ASSERT_TRUE(UIDriver::WaitUntilReady("Popups/Last/Window/Ok", 1.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap("Popups/Last/Window/Ok", &why)) << why;
    Engine::RunHeadlessUntil([&] { return !popups->IsOpen(); }, 60);
    EXPECT_EQ(events, (std::vector<std::string>{"gift closed", "bonus turn", "daily turn", "last closed"}));

    // A screen that gives its turn back before it came never opens.
    bool opened = false;
    popups->Show("Again", WithOk());
    popups->Reserve("Late", bonus).Then([&] { opened = true; });
    popups->Release("Late");
    EXPECT_EQ(popups->waiting(), 0);
    popups->Close();
    Engine::RunHeadlessUntil([&] { return !popups->IsOpen(); }, 60);
    EXPECT_FALSE(opened);
}

}  // namespace
