/*
 * Checks how a named type in a theme becomes the colours, sizes and tints of texts, images and
 * buttons. A type holds a style and the name of a base that fills in what it leaves unset; an
 * element looks it up in the nearest UiThemeScope above it, or else in the global theme. Elements
 * are styled as they are built, and changes to a theme or a scope are read after Settle. Since the
 * global theme is shared by the whole process, the fixture swaps in three known types and puts the
 * old ones back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiThemeScope.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

// Builds a type that sets a text colour and, when fontSize is above 0, a size. MarkSet is what
// makes a value count as set: with the default of 0 the size stays unmarked and comes from the
// base, which is how TitleWin gets the 120 of Title.
UiTheme::Type MakeType(const std::string& name, const std::string& base, Color text, float fontSize = 0.f) {
    UiTheme::Type t{.name = name, .base = base};
    t.style.textColor = text;
    t.style.MarkSet(UiStyleField::TextColor);
    if (fontSize > 0.f) {
        t.style.fontSize = fontSize;
        t.style.MarkSet(UiStyleField::FontSize);
    }
    return t;
}

const Color kRed = Color::Hex(0xE63946), kGreen = Color::Hex(0x06D6A0), kBlue = Color::Hex(0x4CC9F0), kGold = Color::Hex(0xFFD23F);

class StyleTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Keeps its own copy of the types, which is still intact after Assign replaces them below.
        m_Saved = UiTheme::Global().types();
        UiTheme::Global().Assign({MakeType("Title", "", Color::white(), 120.f), MakeType("TitleWin", "Title", kGreen),
                                  MakeType("TitleWinBig", "TitleWin", kGreen, 160.f)});
    }
    void TearDown() override {
        UITest::TearDown();
        UiTheme::Global().Assign(m_Saved);
    }
    std::vector<UiTheme::Type> m_Saved;
};

// Which theme and which variation an element ends up with.
TEST_F(StyleTest, AnElementFindsItsStyleUpTheTreeThroughItsVariations) {
    // The local theme repeats the global names with other values, so each result tells which theme
    // it came from. Its TitleWin has no size of its own and must take 90 from the local Title, not
    // 120 from the global one. The inner TitleWin names no base and brings its own 70.
    auto local = std::make_shared<UiTheme>();
    local->SetType(MakeType("Title", "", kRed, 90.f));
    local->SetType(MakeType("TitleWin", "Title", kBlue));
    auto inner = std::make_shared<UiTheme>();
    inner->SetType(MakeType("TitleWin", "", kGold, 70.f));

    Canvas* canvas = UIBuilder::Canvas("Screen");
    RectTransform* scoped = UIBuilder::Element(canvas->transform(), "Scoped");
    scoped->gameObject()->AddComponent<UiThemeScope>()->SetTheme(local);
    RectTransform* nested = UIBuilder::Element(scoped->transform(), "Nested");
    nested->gameObject()->AddComponent<UiThemeScope>()->SetTheme(inner);

    struct Case {
        const char* what;
        Transform* parent;
        const char* type;
        Color color;
        float fontSize;
    } cases[] = {
        {"global base", canvas->transform(), "Title", Color::white(), 120.f},
        {"global variation keeps the base's size", canvas->transform(), "TitleWin", kGreen, 120.f},
        {"variation of a variation", canvas->transform(), "TitleWinBig", kGreen, 160.f},
        {"nearest theme above wins", scoped->transform(), "TitleWin", kBlue, 90.f},
        {"a theme's variation bases on that theme's type", scoped->transform(), "Title", kRed, 90.f},
        {"innermost theme", nested->transform(), "TitleWin", kGold, 70.f},
    };
    for (const Case& c : cases) {
        // No frame runs before the checks, so the style must already be in place when the builder
        // returns.
        Text* t = UIBuilder::Text(c.parent, UIBuilder::TextDef{.name = c.what, .text = "Level complete", .style = c.type});
        EXPECT_EQ(t->color, c.color) << c.what;
        EXPECT_FLOAT_EQ(t->fontSize, c.fontSize) << c.what;
        ASSERT_NE(t->style(), nullptr) << c.what;
    }
}

TEST_F(StyleTest, AMissingTypeOrBaseLeavesTheElementAsSetAndWarnsOnce) {
    // This type does exist, but its base does not. It is registered before the log capture begins,
    // so the warning expected below has to come from styling an element with it.
    UiTheme::Global().SetType(MakeType("Orphan", "NoSuchBase", kRed));
    Canvas* canvas = UIBuilder::Canvas("Screen");
    LogCapture log;
    // NoSuchType is asked for twice, by two elements, so that the count of 1 below shows the
    // warning is not repeated. Each definition also gives a size and a colour, which must survive
    // when the style cannot be found.
    for (const char* type : {"NoSuchType", "NoSuchType", "Orphan"}) {
        Text* t = UIBuilder::Text(canvas, UIBuilder::TextDef{.name = type, .style = type, .fontSize = 50.f, .color = kBlue});
        Settle();
        EXPECT_EQ(t->style(), nullptr) << type;
        EXPECT_EQ(t->color, kBlue) << type;
        EXPECT_FLOAT_EQ(t->fontSize, 50.f) << type;
    }
    EXPECT_EQ(log.Count("\"NoSuchType\" cannot be styled"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "its base \"NoSuchBase\" is not a type"));
}

TEST_F(StyleTest, AThemeChangeRestylesWhatUsesItOnTheNextFrame) {
    Canvas* canvas = UIBuilder::Canvas("Screen");
    Text* win = UIBuilder::Text(canvas, {.name = "Win", .style = "TitleWin"});
    Text* plain = UIBuilder::Text(canvas, {.name = "Plain", .fontSize = 40.f, .color = kBlue});
    Settle();
    // A screen may still adjust a styled element; that holds until the style changes.
    win->text = "Level complete";

    // A copy is edited and handed back through SetType, which replaces the type of the same name.
    // The colour is left alone, so white stays on Title and green on TitleWin.
    UiTheme::Type edited = *UiTheme::Global().FindType("Title");
    edited.style.fontSize = 100.f;
    UiTheme::Global().SetType(edited);
    Settle();
    EXPECT_FLOAT_EQ(win->fontSize, 100.f);  // inherited from the edited base
    EXPECT_EQ(win->color, kGreen);
    EXPECT_FLOAT_EQ(plain->fontSize, 40.f);  // names no type: untouched
    EXPECT_EQ(plain->color, kBlue);

    // Switching the type restyles too, and so does the font size the draw list sees.
    win->themeType = "TitleWinBig";
    Settle();
    // TitleWinBig has its own 160, so the draw list shows 80 pixels; the 100 just given to Title
    // must not reach it.
    EXPECT_FLOAT_EQ(UI::FrameDrawList().commands.at(0).fontSize, 160.f * 0.5f);  // 540 px wide: half the reference
}

TEST_F(StyleTest, AThemeChangeRelaysOutTheContainerAroundAStyledText) {
    Canvas* canvas = UIBuilder::Canvas("Screen");
    BoxContainer* column = UIBuilder::VBox(canvas->transform(), {.name = "Column"});
    Text* title = UIBuilder::Text(column, {.name = "Title", .text = "Level complete", .style = "Title"});
    Text* below = UIBuilder::Text(column, {.name = "Below", .text = "Score 10"});
    // Shrinking lets each text keep its measured height, so the title's height follows its font
    // size and the text below moves with it.
    for (Text* t : {title, below}) UIBuilder::SetLayout(t->rectTransform(), {.vertical = SizeFlags::ShrinkBegin});
    Settle();
    const float before = title->rectTransform()->size().y;
    // Screen y grows upwards, so a larger yMax means that the text stands higher.
    const float belowTop = ScreenRect(below->rectTransform()).yMax();

    UiTheme::Type smaller = *UiTheme::Global().FindType("Title");
    // Half of the 120 the fixture gave to Title, hence the halved height expected below.
    smaller.style.fontSize = 60.f;
    UiTheme::Global().SetType(smaller);
    Settle();
    EXPECT_NEAR(title->rectTransform()->size().y, before * 0.5f, 0.5f);  // measured again at the new size
    EXPECT_GT(ScreenRect(below->rectTransform()).yMax(), belowTop);      // and the text under it moved up
}

TEST_F(StyleTest, AThemeScopeAddedAboveRestylesTheSubtree) {
    Canvas* canvas = UIBuilder::Canvas("Screen");
    Text* t = UIBuilder::Text(canvas, {.style = "TitleWin"});
    // The text is built and settled before any scope exists, so it starts with the global green
    // and has to notice a scope that arrives later.
    Settle();
    EXPECT_EQ(t->color, kGreen);
    auto preview = std::make_shared<UiTheme>();
    preview->SetType(MakeType("TitleWin", "", kRed));
    auto* scope = canvas->gameObject()->AddComponent<UiThemeScope>();
    scope->SetTheme(preview);
    Settle();
    EXPECT_EQ(t->color, kRed);
    // Disabling the scope is enough to end its effect; the lookup then passes it by and finds the
    // global type again.
    scope->SetEnabled(false);
    Settle();
    EXPECT_EQ(t->color, kGreen);
}

TEST_F(StyleTest, AStyledButtonTakesFillLabelAndTintsFromItsType) {
    UiTheme::Type primary{.name = "ButtonPrimary"};
    primary.style.gradientTop = kGreen;
    primary.style.gradientBottom = kBlue;
    primary.style.textColor = Color::black();
    primary.style.cornerRadius = 44.f;
    primary.style.pressedTint = Color(0.5f, 0.5f, 0.5f, 1.f);
    primary.style.padding = 20.f;
    // The values above count once their fields are marked, so a field added to this type must be
    // added to this list as well.
    for (UiStyleField f : {UiStyleField::GradientTop, UiStyleField::GradientBottom, UiStyleField::TextColor,
                           UiStyleField::CornerRadius, UiStyleField::PressedTint, UiStyleField::Padding})
        primary.style.MarkSet(f);
    UiTheme::Global().SetType(primary);

    Canvas* canvas = UIBuilder::Canvas("Screen");
    Button* play = UIBuilder::Button(canvas, {.name = "Play", .label = "PLAY", .style = "ButtonPrimary", .size = {520, 180}});
    auto* bg = play->GetComponent<Image>();
    auto* label = play->transform()->Find("Label")->GetComponent<Text>();
    EXPECT_TRUE(bg->gradient);
    EXPECT_EQ(bg->gradientTop, kGreen);
    EXPECT_FLOAT_EQ(bg->cornerRadius, 44.f);
    EXPECT_EQ(label->color, Color::black());
    // The padding is taken from both sides: 520 - 2 * 20 = 480.
    EXPECT_FLOAT_EQ(label->rectTransform()->size().x, 520.f - 40.f);  // inside the padding

    // An icon button's icon is tinted like its label.
    Button* close = UIBuilder::Button(canvas, {.name = "Close", .style = "ButtonPrimary", .size = {140, 140}, .icon = "circle",
                                               .position = {300, 600}});
    Image* icon = close->transform()->Find("Icon")->GetComponent<Image>();
    EXPECT_EQ(icon->color, Color::black());
    // The type's gradient belongs to the button's background; the icon takes the text colour
    // alone.
    EXPECT_FALSE(icon->gradient);
    EXPECT_EQ(close->transform()->Find("Label"), nullptr);

    // Held for 3 frames, so the pressed tint can be read while the pointer is still down. The 4
    // frames run afterwards take in the release, which must bring the tint back to white.
    ScriptedPointer::Tap({270, 480}, 3);
    Settle();
    Settle();
    EXPECT_EQ(bg->tint(), primary.style.pressedTint);
    Engine::RunHeadless(4);
    EXPECT_EQ(bg->tint(), Color::white());
}

TEST_F(StyleTest, OneImageDefinitionMakesThreeStars) {
    Canvas* canvas = UIBuilder::Canvas("Screen");
    // The definition carries no name; it is passed separately for each star, so one constant can
    // serve all three.
    const UIBuilder::ImageDef star{.sprite = "star", .size = {170, 170}, .color = kGold, .raycastTarget = false};
    std::vector<Image*> stars;
    for (int i = 0; i < 3; ++i) stars.push_back(UIBuilder::Image(canvas, star, "Star" + std::to_string(i + 1)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stars[static_cast<size_t>(i)]->gameObject()->name(), "Star" + std::to_string(i + 1));
        EXPECT_EQ(stars[static_cast<size_t>(i)]->sprite, "star");
        EXPECT_FALSE(stars[static_cast<size_t>(i)]->raycastTarget);
        EXPECT_FLOAT_EQ(stars[static_cast<size_t>(i)]->rectTransform()->size().x, 170.f);
    }
    // The positional forms build what they always built.
    Button* old = UIBuilder::Button(canvas->transform(), "Old", "OK", {400, 140});
    Text* label = old->transform()->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->color, Color::black());
    // The label's size follows the button's height: 140 * 0.45 = 63.
    EXPECT_FLOAT_EQ(label->fontSize, 140.f * 0.45f);
    EXPECT_FALSE(label->autoSize);
    EXPECT_FLOAT_EQ(old->GetComponent<Image>()->cornerRadius, 24.f);
}

}  // namespace
