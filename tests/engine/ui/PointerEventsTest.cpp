/*
 * Plays scripted presses against a menu of two buttons side by side and checks which component
 * hears the press, the release and the click. ScriptedPointer queues events for coming frames and
 * nothing reaches a button until Frames runs them, so each test queues first, then steps, then
 * reads counters. The fixture builds canvas, panel and buttons, hooks a counter to each button and
 * settles the layout before the first event. Expected counts build up over a test, since the
 * counters are not reset between taps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

// Counts what a button raises.
struct Counts {
    int down = 0, up = 0, click = 0;
    // The listeners hold this object's address, so it must stay in place while the button can
    // still raise events; a copy would not receive the counts.
    void Watch(Button* b) {
        b->onPointerDown.Add([this] { ++down; });
        b->onPointerUp.Add([this] { ++up; });
        b->onClick.Add([this] { ++click; });
    }
};

// A plain component that reacts to the press itself, as a play button that
// starts the game on the press does.
class PressStarter : public Component, public IPointerDownHandler {
public:
    int presses = 0;
    Vector2 where;
    void OnPointerDown(const PointerEventData& e) override {
        ++presses;
        where = e.position;
    }
};

class PointerEventsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = UIBuilder::Canvas("Menu");
        panel = UIBuilder::Panel(canvas->transform(), "Panel");
        left = UIBuilder::Button(panel->transform(), "Left", "L", {400, 200});
        left->rectTransform()->SetAnchoredPosition({-300, 0});
        right = UIBuilder::Button(panel->transform(), "Right", "R", {400, 200});
        right->rectTransform()->SetAnchoredPosition({300, 0});
        cl.Watch(left);
        cr.Watch(right);
        Settle();
    }
    // Screen centres of the two buttons (half scale at 540x960).
    Vector2 L{120, 480}, R{420, 480};
    Canvas* canvas = nullptr;
    CanvasGroup* panel = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    Counts cl, cr;
};

TEST_F(PointerEventsTest, TapReachesOnlyTheButtonUnderThePointer) {
    ScriptedPointer::Tap(L);
    // One frame plays the press alone, which is the moment to see the button held. Two more frames
    // take in the release, and with it the click.
    Frames(1);
    EXPECT_EQ(cl.down, 1);
    EXPECT_EQ(cl.up, 0);
    EXPECT_TRUE(left->isPressed());
    Frames(2);
    EXPECT_EQ(cl.up, 1);
    EXPECT_EQ(cl.click, 1);
    EXPECT_EQ(cr.down + cr.up + cr.click, 0);
}

TEST_F(PointerEventsTest, ReleaseElsewhereEndsThePressWithoutAClick) {
    // The three events fall on the next three frames, so running four frames plays them all with
    // one to spare.
    ScriptedPointer::DownAtFrame(Time::frameCount() + 1, L);
    ScriptedPointer::MoveAtFrame(Time::frameCount() + 2, R);
    ScriptedPointer::UpAtFrame(Time::frameCount() + 3, R);
    Frames(4);
    EXPECT_EQ(cl.down, 1);
    EXPECT_EQ(cl.up, 1);  // the press ends on the button that took it
    EXPECT_EQ(cl.click, 0);
    EXPECT_EQ(cr.down + cr.up + cr.click, 0);
}

TEST_F(PointerEventsTest, ClickOnLabelReachesTheButtonBehindIt) {
    left->GetComponentInChildren<Text>()->raycastTarget = true;  // the label now takes the ray
    ScriptedPointer::Tap(L);
    Frames(3);
    EXPECT_EQ(cl.click, 1);
}

TEST_F(PointerEventsTest, NonInteractableButtonsAndGroupsRaiseNothing) {
    struct Case { const char* what; std::function<void(bool)> set; };
    const Case cases[] = {
        {"button not interactable", [&](bool off) { left->interactable = !off; }},
        {"group not interactable", [&](bool off) { panel->interactable = !off; }},
    };
    for (const Case& c : cases) {
        // The sum is compared with its value from before the tap, because the second case starts
        // with the counts the first one left behind.
        int before = cl.down + cl.up + cl.click;
        c.set(true);
        ScriptedPointer::Tap(L);
        Frames(3);
        EXPECT_EQ(cl.down + cl.up + cl.click, before) << c.what;
        c.set(false);
        int clicks = cl.click;
        // The same tap with the switch turned back must add exactly one click; otherwise a tap
        // that missed the button would pass as silence.
        ScriptedPointer::Tap(L);
        Frames(3);
        EXPECT_EQ(cl.click, clicks + 1) << c.what;
    }
}

TEST_F(PointerEventsTest, NonBlockingGroupPassesThePressToWhatIsBelow) {
    // A screen fading out over the menu must not catch the press.
    Canvas* popup = UIBuilder::Canvas("Popup", 5);
    CanvasGroup* g = UIBuilder::Panel(popup->transform(), "Fading");
    Button* cover = UIBuilder::Button(g->transform(), "Cover", "", {1080, 1920});
    Counts cc;
    cc.Watch(cover);
    Settle();
    // At half scale the 1080 x 1920 cover fills the 540 x 960 window, so it lies over the left
    // button. This first tap proves that it catches presses there while its group blocks.
    ScriptedPointer::Tap(L);
    Frames(3);
    EXPECT_EQ(cc.click, 1);
    EXPECT_EQ(cl.click, 0);

    g->blocksRaycasts = false;
    ScriptedPointer::Tap(L);
    Frames(3);
    EXPECT_EQ(cc.click, 1);
    EXPECT_EQ(cl.click, 1);
}

TEST_F(PointerEventsTest, AnyComponentCanTakeThePressOnAParent) {
    Image* play = UIBuilder::Image(canvas->transform(), "Play", Color::white(), {200, 200});
    auto* starter = play->gameObject()->AddComponent<PressStarter>();
    Image* icon = UIBuilder::Image(play->transform(), "Icon", Color::white(), {100, 100});
    (void)icon;
    Settle();
    ScriptedPointer::Tap({270, 480});
    Frames(1);  // reacts to the press, before any release
    EXPECT_EQ(starter->presses, 1);
    EXPECT_EQ(starter->where, Vector2(270, 480));
}

TEST_F(PointerEventsTest, ButtonDestroyedWhileHeldIsForgotten) {
    // The pointer is held for 3 frames, so after one frame the press has been delivered and the
    // release is still to come when the button is destroyed.
    ScriptedPointer::Tap(L, 3);
    Frames(1);
    Object::Destroy(left->gameObject());
    Frames(5);  // the release finds nothing to call
    EXPECT_EQ(cl.down, 1);
    EXPECT_EQ(cl.click, 0);
}

}  // namespace
