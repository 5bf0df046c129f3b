/*
 * Drives a horizontal snapping list by calls and by scripted drags, and checks where it comes to
 * rest. Entries are 200 units wide with 20 between them, so entry i is centred when the content
 * stands at -220 * i, and most expected numbers follow from that. The fixture records each change
 * of the centred entry, then starts arranging and settles the layout. Drags are given in pixels,
 * which are two units each, and Rest gives a slide time to finish.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

// Five 200-unit entries 20 apart in a horizontal list in the middle of a
// 540x960 window (half scale: 100 canvas units are 50 pixels).
class SnapScrollViewTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* c = UIBuilder::Canvas("Shop");
        list = UIBuilder::ScrollView(c->transform(), "Drawer", {1000, 400});
        list->spacing = 20;
        for (int i = 0; i < 5; ++i)
            entries.push_back(UIBuilder::Image(list->content->transform(), "Entry" + std::to_string(i), Color::white(), {200, 200}));
        // Added before arranging starts, so that the first report, entry 0, is recorded as well;
        // the tests count on it at the head of the list.
        list->onCentredEntryChanged.Add([this](int i) { centred.push_back(i); });
        list->StartArranging();
        Settle();
    }
    void Rest(int frames = 90) { Frames(frames); }
    // Press at the centre, move `pixels` in `moves` steps, wait `holdFrames`, release.
    void DragBy(float pixels, int moves, int holdFrames) {
        // The release falls on the last frame run here. With 6 moves and a hold of 5 the press is
        // on the 1st frame, the moves on the 2nd to 7th and the release on the 13th, and 6 + 2 + 5
        // = 13 frames are run.
        int f = Time::frameCount() + 1;
        Vector2 p{270, 480};
        ScriptedPointer::DownAtFrame(f, p);
        for (int i = 1; i <= moves; ++i) ScriptedPointer::MoveAtFrame(f + i, {p.x + pixels * i / moves, p.y});
        ScriptedPointer::UpAtFrame(f + moves + 1 + holdFrames, {p.x + pixels, p.y});
        Frames(moves + 2 + holdFrames);
    }
    SnapScrollView* list = nullptr;
    std::vector<Image*> entries;
    std::vector<int> centred;
};

TEST_F(SnapScrollViewTest, EntriesAreLaidOutAlongTheAxis) {
    EXPECT_EQ(list->entryCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(entries[i]->rectTransform()->anchoredPosition(), Vector2(220.f * i, 0)) << i;
    EXPECT_EQ(centred, std::vector<int>({0}));
}

TEST_F(SnapScrollViewTest, ScrollToCentresAnEntryAtOnceEvenWhenFrozen) {
    list->ScrollTo(3);
    // Read with no frame in between: ScrollTo jumps instead of sliding, to -220 * 3 = -660.
    EXPECT_EQ(list->content->anchoredPosition(), Vector2(-660, 0));
    EXPECT_EQ(list->centredIndex(), 3);
    list->StopArranging();
    list->ScrollTo(1);
    EXPECT_EQ(list->content->anchoredPosition(), Vector2(-220, 0));
    list->ScrollTo(99);  // clamped to the last entry
    EXPECT_EQ(list->targetIndex(), 4);
    EXPECT_EQ(centred, std::vector<int>({0, 3, 1, 4}));
}

TEST_F(SnapScrollViewTest, NextAndPreviousSlideOneEntryAndStopAtTheEnds) {
    list->Previous();
    EXPECT_EQ(list->targetIndex(), 0);
    list->Next();
    list->Next();  // pressed twice quickly: two entries on
    // The second press counts on from the target, not from the entry still centred; otherwise both
    // presses would ask for entry 1.
    EXPECT_EQ(list->targetIndex(), 2);
    Frames(2);
    EXPECT_GT(list->scrollPosition(), 0.f);  // on its way, not there yet
    EXPECT_LT(list->scrollPosition(), 440.f);
    Rest();
    EXPECT_TRUE(list->isSettled());
    // An exact comparison: the slide must end on 2 * 220 = 440, not merely come close.
    EXPECT_EQ(list->scrollPosition(), 440.f);
    for (int i = 0; i < 10; ++i) list->Next();
    Rest();
    EXPECT_EQ(list->centredIndex(), 4);
}

TEST_F(SnapScrollViewTest, DragSnapsToTheNearestEntryAndAFlickCarriesFurther) {
    struct Case { const char* what; float pixels; int moves, hold; int entry; };
    // At two units a pixel, -150 pixels is 300 units, and 300 / 220 = 1.36 rounds to entry 1. The
    // nudge is 80 units, less than half a step of 110, so it returns to 0. The hold before the
    // release is the one difference between the slow drag and the flick: with no wait the speed
    // carries the list on to entry 3.
    const Case cases[] = {
        {"slow drag of 300 units", -150, 6, 5, 1},
        {"flick of the same length", -150, 6, 0, 3},
        {"short nudge falls back", -40, 4, 5, 0},
        {"past the start springs back", 200, 4, 5, 0},
    };
    for (const Case& c : cases) {
        // Puts the list back at the start, because each expected entry is measured from entry 0.
        list->ScrollTo(0);
        DragBy(c.pixels, c.moves, c.hold);
        Rest();
        EXPECT_EQ(list->centredIndex(), c.entry) << c.what;
        EXPECT_TRUE(list->isSettled()) << c.what;
        EXPECT_EQ(list->content->anchoredPosition().x, -220.f * c.entry) << c.what;
    }
}

TEST_F(SnapScrollViewTest, FrozenListIgnoresDrags) {
    list->StopArranging();
    DragBy(-150, 6, 5);
    Rest();
    EXPECT_EQ(list->scrollPosition(), 0.f);
}

TEST_F(SnapScrollViewTest, DragFromAButtonEntryScrollsInsteadOfClicking) {
    Button* b = entries[0]->gameObject()->AddComponent<Button>();
    int clicks = 0, ups = 0;
    b->onClick.Add([&] { ++clicks; });
    b->onPointerUp.Add([&] { ++ups; });
    ScriptedPointer::Tap({270, 480});
    Frames(3);
    EXPECT_EQ(clicks, 1);

    // The tap already gave one click and one release, so the drag has to add a release and no
    // click.
    DragBy(-150, 6, 5);
    Rest();
    EXPECT_EQ(clicks, 1);  // no second click
    EXPECT_EQ(ups, 2);     // the press was ended as the drag began
    EXPECT_EQ(list->centredIndex(), 1);
}

}  // namespace
