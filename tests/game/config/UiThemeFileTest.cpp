// The UI theme file: the shipped one loads, reads back as written, keeps its
// texts readable; a broken one is refused with one line naming what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/debug/ThemeEditor.h"
#include "engine/ui/UiTheme.h"
#include "game/config/Assets.h"
#include "game/config/UiThemeFile.h"

namespace {

// Reads the theme file from the assets folder and puts it through the parser, the writer, the
// contrast checks and the editor. The broken inputs are mostly made by changing one fragment of
// the real text, so they follow the shipped file and depend on its exact wording and spacing. Most
// tests parse into a UiTheme of their own. The last one works on the global theme, the assets root
// and the editor's store, and has to put all three back.
std::string Shipped() {
    std::ifstream in(Assets::Path("ui_theme.json"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped file with `from` replaced by `to` (the edit must apply).
std::string Edited(const std::string& from, const std::string& to) {
    std::string text = Shipped();
    // Just the first match is replaced, so the order of types in the shipped file decides which
    // one is edited. If another type with the same fragment were placed earlier, the edit would
    // land there and the expected message would name the wrong type.
    const size_t at = text.find(from);
    // A fatal check can't be used in a function that returns a value, so the failure is recorded
    // and the text is returned unedited. Without the test below, replace would throw for a
    // position past the end.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Resolve fills in what a type takes from its base, so callers see the final style and not just
// the fields written in the type itself. An unknown or broken type fails the test and gives back
// whatever the style held by then.
UiStyle StyleOf(const UiTheme& theme, const std::string& type) {
    UiStyle s;
    EXPECT_TRUE(theme.Resolve(type, s)) << type << ": " << theme.Problem(type);
    return s;
}

TEST(UiThemeFileTest, TheShippedThemeLoadsAndReadsBackAsWritten) {
    UiTheme theme;
    std::string error;
    ASSERT_TRUE(UiThemeFile::Parse(Shipped(), "ui_theme.json", theme, error)) << error;
    for (const std::string& type : UiThemeFile::RequiredTypes()) EXPECT_TRUE(theme.FindType(type)) << type;
    // A variation keeps what its base sets.
    EXPECT_FLOAT_EQ(StyleOf(theme, "TitleWin").fontSize, StyleOf(theme, "Title").fontSize);
    // The colour must differ, otherwise the equal sizes above would also hold for a variation that
    // sets nothing of its own.
    EXPECT_NE(StyleOf(theme, "TitleWin").textColor, StyleOf(theme, "Title").textColor);

    UiTheme again;
    ASSERT_TRUE(UiThemeFile::Parse(UiThemeFile::ToText(theme), "saved", again, error)) << error;
    // Fatal because the loop uses one index for both lists.
    ASSERT_EQ(again.types().size(), theme.types().size());
    for (size_t i = 0; i < theme.types().size(); ++i) {
        const UiTheme::Type &a = theme.types()[i], &b = again.types()[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.base, b.base) << a.name;
        for (const UiStyleFieldInfo& f : UiStyleFields()) {
            // Which fields are set must survive as well as their values. A writer that saved
            // inherited fields as the type's own would look the same on screen, but later changes
            // to the base would no longer reach the type.
            EXPECT_EQ(a.style.IsSet(f.field), b.style.IsSet(f.field)) << a.name << "." << f.name;
            if (f.kind == UiStyleFieldInfo::Kind::Colour) {
                // The field table holds pointers to members, so one loop can reach every colour of
                // a style without naming it.
                const Color &x = a.style.*f.colour, &y = b.style.*f.colour;
                // Colours are written as two hex digits a channel, so rounding may move a value by
                // up to half a step, about 0.002. A full step, about 0.004, fails.
                EXPECT_NEAR(x.r, y.r, 0.5f / 255.f) << a.name << "." << f.name;
                EXPECT_NEAR(x.a, y.a, 0.5f / 255.f) << a.name << "." << f.name;
            }
        }
    }
}

TEST(UiThemeFileTest, ABrokenFileIsOneLineNamingTypeAndField) {
    // A type is named in the message where it has a name; the one whose name was removed is
    // reported by its place in the list, Types[16]. A base must stand earlier in the file, which
    // also rules out types that are based on each other in a circle. "#FFD23" has five digits, so
    // it fits neither the six-digit nor the eight-digit form.
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"not JSON", "{\"Types\": [", "ui_theme.json: file: is not valid JSON"},
        {"unknown top field", Edited("\"Types\"", "\"Styles\": 1, \"Types\""), "file: Styles: is not a field"},
        {"no types", "{\"Types\": []}", "file: Types: must be a list of one or more types"},
        {"unknown field", Edited("\"name\": \"Hint\",", "\"name\": \"Hint\", \"colour\": \"#FFFFFF\","),
         "type \"Hint\": colour: is not a field (the fields are name, base, textColor"},
        {"bad colour", Edited("\"textColor\": \"#06D6A0\"", "\"textColor\": \"green\""),
         "type \"TitleWin\": textColor: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (is \"green\")"},
        {"short colour", Edited("\"fillColor\": \"#FFD23F\"", "\"fillColor\": \"#FFD23\""), "type \"StarOn\": fillColor: must be a colour"},
        {"number as text", Edited("\"fontSize\": 120", "\"fontSize\": \"120\""), "type \"Title\": fontSize: must be a number (is \"120\")"},
        {"out of range", Edited("\"cornerRadius\": 30", "\"cornerRadius\": -4"), "type \"Badge\": cornerRadius: must be from 0 to 500 (is -4)"},
        {"flag as number", Edited("\"bold\": true", "\"bold\": 1"), "type \"Title\": bold: must be true or false (is 1)"},
        {"base later or missing", Edited("\"base\": \"Title\"", "\"base\": \"Logo\""), "type \"TitleWin\": base: no earlier type is named \"Logo\""},
        {"name twice", Edited("\"name\": \"StarOff\"", "\"name\": \"StarOn\""), "type \"StarOn\": name: is used by an earlier type too"},
        {"no name", Edited("\"name\": \"StarOff\", ", ""), "Types[16]: name: missing"},
        {"half a gradient", Edited("\"gradientBottom\": \"#1B2340\", ", ""), "type \"Panel\": gradientTop: needs gradientBottom too"},
        {"a type the screens need", Edited("\"name\": \"Banner\"", "\"name\": \"Ribbon\""), "file: Types: has no type \"Banner\""},
    };
    for (const Case& c : cases) {
        UiTheme theme;
        // A type put in beforehand shows whether a refused file cleared the theme or added to it:
        // the count must still be 1 afterwards.
        theme.SetType({.name = "Kept"});
        std::string error;
        EXPECT_FALSE(UiThemeFile::Parse(c.text, "ui_theme.json", theme, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
        // The expected pieces don't all include the file name, so its place at the very start of
        // the line is checked separately.
        EXPECT_EQ(error.rfind("ui_theme.json: ", 0), 0u) << c.what << ": " << error;
        // Nothing of a refused file is taken.
        ASSERT_EQ(theme.types().size(), 1u) << c.what;
    }
    std::string error;
    UiTheme theme;
    EXPECT_FALSE(UiThemeFile::Load("/nonexistent/ui_theme.json", theme, error));
    EXPECT_NE(error.find("/nonexistent/ui_theme.json: the file cannot be read"), std::string::npos) << error;
}

// Every text stays readable on what it is drawn over: a text type over the
// screens' backdrop and panels, a filled type's text over its own fill (both
// ends of a gradient), and a lit star over every background.
TEST(UiThemeFileTest, TextsOfTheShippedThemeReadAtFourAndAHalfToOne) {
    UiTheme theme;
    std::string error;
    ASSERT_TRUE(UiThemeFile::Parse(Shipped(), "ui_theme.json", theme, error)) << error;
    // Checks the measure before relying on it: white over black is (1 + 0.05) / (0 + 0.05) = 21,
    // the largest ratio there is.
    EXPECT_NEAR(ContrastRatio(Color::black(), Color::white()), 21.f, 0.01f);

    // The backdrop dims whatever the level shows, bright or dark.
    const UiStyle backdrop = StyleOf(theme, "Backdrop");
    // The backdrop is see-through, so its final colour depends on what lies below. White and black
    // are the two extremes, and any level picture gives something between them.
    std::vector<std::pair<std::string, Color>> backgrounds = {
        {"backdrop over white", CompositeOver(backdrop.fillColor, Color::white())},
        {"backdrop over black", CompositeOver(backdrop.fillColor, Color::black())},
        {"start backdrop", StyleOf(theme, "StartBackdrop").fillColor}};
    for (const char* panel : {"Panel", "PopupPanel"}) {
        const UiStyle s = StyleOf(theme, panel);
        backgrounds.push_back({std::string(panel) + " top", s.gradientTop});
        backgrounds.push_back({std::string(panel) + " bottom", s.gradientBottom});
    }
    // Seven text types over seven backgrounds: three backdrops and two ends for each of the two
    // panels. As an example of the limit, a background with a luminance of 0.05 needs text of at
    // least 4.5 * 0.10 - 0.05 = 0.40. A new panel or text type has to be added to these lists to
    // be covered.
    for (const char* type : {"Title", "TitleWin", "TitleLose", "Logo", "Body", "Hint", "Counter"})
        for (const auto& [where, back] : backgrounds)
            EXPECT_GE(ContrastRatio(StyleOf(theme, type).textColor, back), 4.5f) << type << " on " << where;

    for (const char* type : {"Badge", "ButtonPrimary", "ButtonSecondary", "ButtonIcon", "Banner"}) {
        const UiStyle s = StyleOf(theme, type);
        // A type with a gradient is measured at both of its ends; fillColor counts when there is
        // none.
        const std::vector<Color> fills = s.hasGradient() ? std::vector<Color>{s.gradientTop, s.gradientBottom} : std::vector<Color>{s.fillColor};
        for (const Color& fill : fills) EXPECT_GE(ContrastRatio(s.textColor, fill), 4.5f) << type;
    }
    for (const auto& [where, back] : backgrounds) {
        // A star is a shape and not a text, so a lower limit is used. The next check compares lit
        // with unlit, so the score can be read from the stars themselves.
        EXPECT_GE(ContrastRatio(StyleOf(theme, "StarOn").fillColor, back), 3.f) << "a lit star on " << where;
        EXPECT_GE(ContrastRatio(StyleOf(theme, "StarOn").fillColor, StyleOf(theme, "StarOff").fillColor), 2.f);
    }
}

TEST(UiThemeFileTest, TheEditorSavesTheThemeInUseToTheAssetsFolderInUse) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cupfall-ui-theme-test";
    // The folder name is fixed, and a fatal failure below returns before the cleanup at the end,
    // so an earlier run may have left files here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Shipped must be read before SetRoot, since Assets::Path would look in this still empty
    // folder afterwards.
    std::ofstream(dir / "ui_theme.json") << Shipped();
    const std::vector<UiTheme::Type> before = UiTheme::Global().types();
    Assets::SetRoot(dir.string());

    std::string error;
    ASSERT_TRUE(UiThemeFile::LoadShipped(error)) << error;
    // Loading the shipped theme also tells the editor where to save. The path must be the
    // temporary copy, or Save below would write over the real asset.
    EXPECT_EQ(ThemeEditor::store().where, (dir / "ui_theme.json").string());
    UiTheme::Type* hint = UiTheme::Global().MutableType("Hint");
    ASSERT_NE(hint, nullptr);
    hint->style.fontSize = 48.5f;
    UiTheme::Global().Touch();
    std::string message;
    ASSERT_TRUE(ThemeEditor::Save(message)) << message;

    // Read from disk into a separate theme, because the global one holds the edit whether or not
    // it was saved.
    UiTheme saved;
    ASSERT_TRUE(UiThemeFile::Load((dir / "ui_theme.json").string(), saved, error)) << error;
    EXPECT_FLOAT_EQ(saved.FindType("Hint")->style.fontSize, 48.5f);
    // No file with the ".saving" ending may be left beside the theme after a successful save.
    EXPECT_FALSE(std::filesystem::exists(dir / "ui_theme.json.saving"));
    // Revert reads the file again: an unsaved edit goes.
    UiTheme::Global().MutableType("Hint")->style.fontSize = 10.f;
    ASSERT_TRUE(ThemeEditor::Revert(message)) << message;
    EXPECT_FLOAT_EQ(UiTheme::Global().FindType("Hint")->style.fontSize, 48.5f);

    // Without these calls, later tests in the same process would see the edited Hint, and both the
    // assets root and the editor's store would point into the folder removed below.
    Assets::Reset();
    UiTheme::Global().Assign(before);
    ThemeEditor::SetStore({});
    std::filesystem::remove_all(dir);
}

}  // namespace
