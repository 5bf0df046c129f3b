// The UI skips its per-frame checks while nothing in it changed: containers
// compare their children only after a noted change, canvases look at the
// window only when it or their settings moved, graphics restyle only after a
// type, parent or theme change. Each case lets the UI go quiet for a few
// frames, makes one change, and checks the layout (or the look) followed in
// that same frame: a skip that missed it fails here.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/UiTheme.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

class UIChangesTest : public UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(1080, 1920);  // one canvas unit is one pixel
        Text::SetMeasure([](const std::string& s, float size, bool) { return Vector2(s.size() * size * 0.5f, size); });
        Sprites::Register("quiet_small", 40, 40, std::vector<uint8_t>(40 * 40 * 4, 255));
        Sprites::Register("quiet_large", 40, 120, std::vector<uint8_t>(40 * 120 * 4, 255));
        // Screen > SafeArea > Column [Title (text), Icon (sprite), Hidden, Last], Other (a row outside).
        canvas = UIBuilder::Canvas("Screen");
        safe = UIBuilder::SafeArea(canvas->transform());
        column = UIBuilder::VBox(safe->transform(), {.name = "Column"});
        title = UIBuilder::Text(column, {.name = "Title", .text = "Hi", .fontSize = 40.f});
        icon = UIBuilder::Image(column->transform(), {.name = "Icon", .sprite = "quiet_small"});
        hidden = UIBuilder::Element(column->transform(), "Hidden", {10, 10});
        last = UIBuilder::Element(column->transform(), "Last", {10, 10});
        for (RectTransform* rt : {title->rectTransform(), icon->rectTransform(), hidden, last})
            UIBuilder::SetLayout(rt, {.vertical = SizeFlags::ShrinkBegin, .minimumSize = {10, 30}});
        hidden->gameObject()->SetActive(false);
        Quiet();
    }
    void TearDown() override {
        Text::SetMeasure(nullptr);
        SafeAreaPanel::SetScreenInsets({});
        SafeAreaPanel::SetBannerHeight(0.f);
        UITest::TearDown();
    }
    static void Quiet() {
        for (int i = 0; i < 4; ++i) Settle();
    }
    // Where the last row starts, from the column's top (canvas units).
    float LastTop() const {
        Rect pr = column->rectTransform()->rect();
        return pr.yMax() - (last->transform()->localPosition().y + last->rect().yMax());
    }
    Rect ColumnOnScreen() const { return ScreenRect(column->rectTransform()); }

public:  // the cases' changes reach in
    Canvas* canvas = nullptr;
    SafeAreaPanel* safe = nullptr;
    BoxContainer* column = nullptr;
    Text* title = nullptr;
    Image* icon = nullptr;
    RectTransform* hidden = nullptr;
    RectTransform* last = nullptr;
};

TEST_F(UIChangesTest, EveryChangeTheQuietFramesSkipIsLaidOutTheSameFrame) {
    struct Case {
        const char* what;
        std::function<void(UIChangesTest&)> change;
        // True when the last row moved down (its top grew), else the column's
        // place on screen or its size in canvas units changed.
        bool lastRowMoves;
    };
    const Case cases[] = {
        {"a text grows to two lines", [](UIChangesTest& t) { t.title->text = "Hi\nthere"; }, false},
        {"a font size grows", [](UIChangesTest& t) { t.title->fontSize = 90.f; }, true},
        {"a sprite is swapped for a taller one", [](UIChangesTest& t) { t.icon->sprite = "quiet_large"; }, true},
        {"a hidden child is shown", [](UIChangesTest& t) { t.hidden->gameObject()->SetActive(true); }, true},
        {"a child is re-parented in", [](UIChangesTest& t) {
             RectTransform* in = UIBuilder::Element(t.canvas->transform(), "In", {10, 10});
             UIBuilder::SetLayout(in, {.vertical = SizeFlags::ShrinkBegin, .minimumSize = {10, 50}});
             t.Quiet();
             in->transform()->SetParent(t.column->transform(), false);
             in->transform()->SetAsFirstSibling();
         }, true},
        {"the children are re-ordered", [](UIChangesTest& t) { t.last->transform()->SetAsFirstSibling(); }, false},
        {"the window is resized", [](UIChangesTest&) { Screen::SetSize(720, 1600); }, false},
        {"the safe area insets change", [](UIChangesTest&) { SafeAreaPanel::SetScreenInsets({0, 90, 0, 0}); }, false},
        {"a banner comes up", [](UIChangesTest&) { SafeAreaPanel::SetBannerHeight(150.f); }, false},
        {"the canvas's reference resolution changes", [](UIChangesTest& t) { t.canvas->referenceResolution = {720, 1280}; }, false},
    };
    // The text measure makes "Hi" 40 units tall: a two-line text would be as
    // tall with this measure, so its case looks at the width instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const float top = LastTop();
        const Rect onScreen = ColumnOnScreen(), inUnits = column->rectTransform()->rect();
        const float titleWidth = title->rectTransform()->minimumSize().x;
        c.change(*this);
        Settle();
        if (c.lastRowMoves) {
            EXPECT_GT(LastTop(), top + 1.f);
        } else if (std::string(c.what) == "a text grows to two lines") {
            EXPECT_GT(title->rectTransform()->minimumSize().x, titleWidth);
        } else if (std::string(c.what) == "the children are re-ordered") {
            EXPECT_LT(LastTop(), 1.f);
            EXPECT_GT(top, 1.f);
        } else {
            EXPECT_FALSE(Near(ColumnOnScreen(), onScreen) && Near(column->rectTransform()->rect(), inUnits))
                << ColumnOnScreen() << " stayed " << onScreen;
        }
    }
}

TEST_F(UIChangesTest, ATextWhoseMeasureStaysTheSameMovesNothingButOneThatGrowsDoes) {
    const int sorts = column->sortCount();
    title->text = "Ho";  // as wide as "Hi" with this measure
    Settle();
    EXPECT_EQ(column->sortCount(), sorts);
    title->text = "Hello";
    Settle();
    EXPECT_GT(column->sortCount(), sorts);
    EXPECT_FLOAT_EQ(title->rectTransform()->minimumSize().x, 5 * 40.f * 0.5f);
    // Back to the first width after the grown one: measured again, sorted again.
    title->text = "Hi";
    Settle();
    EXPECT_FLOAT_EQ(title->rectTransform()->minimumSize().x, 40.f);
}

TEST_F(UIChangesTest, AThemeTypeSetAfterQuietFramesRestylesThatFrame) {
    const std::vector<UiTheme::Type> saved = UiTheme::Global().types();
    UiTheme::Type big{.name = "QuietBig"};
    big.style.fontSize = 70.f;
    big.style.MarkSet(UiStyleField::FontSize);
    UiTheme::Global().SetType(big);
    Quiet();
    title->themeType = "QuietBig";
    Settle();
    EXPECT_FLOAT_EQ(title->fontSize, 70.f);
    EXPECT_FLOAT_EQ(title->rectTransform()->minimumSize().y, 70.f);  // and its container measured it
    UiTheme::Global().Assign(saved);
}

}  // namespace
