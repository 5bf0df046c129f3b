// The UI driver: a control named by its path is tapped, pressed or dragged
// through the scripted pointer as a finger would; a path that does not lead
// anywhere, or a control that cannot be touched now, is refused with a
// message naming the path and what is wrong.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/UIDriver.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

// Drives one button through UIDriver and counts what the button hears. UIDriverTest builds a
// canvas, a panel and a button whose events raise `downs` and `clicks`; a call to the driver only
// starts the gesture, so the cases run frames before they read the counters. Dragged, added to the
// button for the drag part, sums the movement it is handed. The refusal suite reuses that same
// screen, spoils one thing per row, then expects no press and a message that holds the quoted path
// and the row's text.
class Dragged : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Vector2 travel;
    bool ended = false;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& e) override { travel = travel + e.delta; }
    void OnEndDrag(const PointerEventData&) override { ended = true; }
};

class UIDriverTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = UIBuilder::Canvas("WinView");
        panel = UIBuilder::Panel(canvas->transform(), "Panel");
        go = UIBuilder::Button(panel->transform(), "Continue", "GO", {400, 200});
        go->rectTransform()->SetAnchoredPosition({0, -300});
        go->onClick.Add([this] { ++clicks; });
        go->onPointerDown.Add([this] { ++downs; });
        // One frame lays the canvas out, so each case starts with the button already at its place
        // on screen.
        Settle();
    }
    CanvasGroup* panel = nullptr;
    Button* go = nullptr;
    int clicks = 0, downs = 0;
};

TEST_F(UIDriverTest, TapsPressesAndDragsAControlByItsPath) {
    std::string why;
    ASSERT_TRUE(UIDriver::Tap("WinView/Panel/Continue", &why)) << why;
    EXPECT_EQ(clicks, 0) << "nothing before the pointer's frame";
    Frames(3);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);

    // Press leaves the pointer down: `downs` goes from 1 to 2 at once, while `clicks` stays at 1
    // until Release lets go over the button.
    ASSERT_TRUE(UIDriver::Press("WinView/Panel/Continue", &why)) << why;
    Frames(4);
    EXPECT_EQ(downs, 2);
    EXPECT_TRUE(go->isPressed()) << "held until released";
    EXPECT_EQ(clicks, 1);
    UIDriver::Release();
    Frames(2);
    EXPECT_EQ(clicks, 2);

    auto* drag = go->gameObject()->AddComponent<Dragged>();
    ASSERT_TRUE(UIDriver::Drag("WinView/Panel/Continue", {120, 0}, 6, &why)) << why;
    Frames(10);
    EXPECT_TRUE(drag->ended);
    // Travel is the sum of the deltas, so the check holds however the 120 is split over the
    // frames.
    EXPECT_NEAR(drag->travel.x, 120.f, 0.5f);
    EXPECT_EQ(clicks, 2) << "a drag is not a tap";
}

// One row of the refusal suite. `spoil` runs after SetUp has built the good screen and is null
// where the path itself is wrong. `name` becomes the suffix of the test's name, so it must be
// unique and made of letters and digits.
struct Refusal {
    const char* name;
    const char* path;
    std::function<void(UIDriverTest&, CanvasGroup*, Button*)> spoil;
    const char* says;  // a piece of the message
};

class UIDriverRefusalTest : public UIDriverTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UIDriverRefusalTest, RefusesWithAMessageNamingThePathAndTheFault) {
    const Refusal& r = GetParam();
    // A row with nullptr leaves an empty std::function, and calling that would throw.
    if (r.spoil) r.spoil(*this, panel, go);
    // The spoiled state goes through a frame first, so Tap judges the screen as it stands after
    // the change.
    Settle();
    std::string why;
    EXPECT_FALSE(UIDriver::Tap(r.path, &why));
    EXPECT_NE(why.find(std::string("\"") + r.path + "\""), std::string::npos) << why;
    EXPECT_NE(why.find(r.says), std::string::npos) << why;
    // The tap in the case above arrives within three frames, so four would show a press that had
    // been queued despite the refusal.
    Frames(4);
    EXPECT_EQ(downs, 0) << "nothing was pressed";
    EXPECT_TRUE(ScriptedPointer::idle());
    // Nobody asked for the message: it goes to the log as an error.
    LogCapture log;
    // The capture has to exist before this call, since the error is logged during it.
    EXPECT_FALSE(UIDriver::Tap(r.path));
    EXPECT_TRUE(log.Contains(r.says));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UIDriverRefusalTest,
    ::testing::Values(
        Refusal{"NoCanvas", "LoseView/Panel/Continue", nullptr, "no screen canvas named \"LoseView\""},
        Refusal{"NoChild", "WinView/Panel/Next", nullptr, "no child \"Next\" under \"WinView/Panel\" (its children: \"Continue\")"},
        Refusal{"EmptyPart", "WinView//Continue", nullptr, "separated by single '/'"},
        Refusal{"Inactive", "WinView/Panel/Continue", [](auto&, CanvasGroup* p, Button*) { p->gameObject()->SetActive(false); },
                "hidden: \"WinView/Panel\" is inactive"},
        Refusal{"Transparent", "WinView/Panel/Continue", [](auto&, CanvasGroup* p, Button*) { p->alpha = 0.f; }, "hidden"},
        Refusal{"LetsTapsThrough", "WinView/Panel/Continue", [](auto&, CanvasGroup* p, Button*) { p->blocksRaycasts = false; },
                "lets taps through"},
        Refusal{"GroupLocked", "WinView/Panel/Continue", [](auto&, CanvasGroup* p, Button*) { p->interactable = false; },
                "not interactable"},
        Refusal{"ButtonLocked", "WinView/Panel/Continue", [](auto&, CanvasGroup*, Button* b) { b->interactable = false; },
                "not interactable"},
        Refusal{"Covered", "WinView/Panel/Continue",
                [](auto&, CanvasGroup*, Button*) {
                    // The stretched sheet lies over the button from another canvas, and the
                    // message must name the covering element by its own path.
                    Canvas* top = UIBuilder::Canvas("Cover", 5);
                    UIBuilder::Image(top->transform(), "Sheet", Color::black())->rectTransform()->Stretch();
                },
                "covered by \"Cover/Sheet\""},
        Refusal{"TwoCanvases", "WinView/Panel/Continue", [](auto&, CanvasGroup*, Button*) { UIBuilder::Canvas("WinView"); },
                "two screen canvases are named \"WinView\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIDriverTest, WaitsUntilTheControlIsShownAndInteractable) {
    panel->alpha = 0.f;
    panel->interactable = false;
    // The panel comes up half a second later.
    struct Show : Component {
        CanvasGroup* group = nullptr;
        float at = 0.f;
        // Frames before `at` change nothing; later ones set the same two values again, which does
        // no harm.
        void Update() override {
            if (Time::realtimeSinceStartup() >= at) {
                group->alpha = 1.f;
                group->interactable = true;
            }
        }
    };
    auto* show = GameObject::Create("Shower")->AddComponent<Show>();
    show->group = panel;
    show->at = static_cast<float>(Time::realtimeSinceStartup()) + 0.5f;
    std::string why;
    // The panel comes up at 0.5 s, so a 0.2 s wait has to time out. The second wait then needs
    // about 0.3 s more and has 1 s to find it. The test steps no frames in between, so the wait
    // itself must run them for Show to be updated.
    EXPECT_FALSE(UIDriver::WaitUntilReady("WinView/Panel/Continue", 0.2f, &why));
    EXPECT_NE(why.find("after"), std::string::npos) << why;
    ASSERT_TRUE(UIDriver::WaitUntilReady("WinView/Panel/Continue", 1.f, &why)) << why;
    // `at` was rounded to a float and may lie a hair above the exact time, hence the small
    // allowance.
    EXPECT_GE(Time::realtimeSinceStartup(), show->at - 1e-6);
    EXPECT_TRUE(UIDriver::Tap("WinView/Panel/Continue"));
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
