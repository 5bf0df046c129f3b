/*
 * Checks how the theme editor changes a type's own fields, and that its window can be drawn
 * without a graphics backend. The first test works on a local theme; the second swaps the global
 * one and puts it back.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/debug/ThemeEditor.h"
#include "engine/ui/UiTheme.h"

namespace {

// Title sets colour and size. TitleWin is based on it and marks only its colour as its own, so its
// size of 120 is inherited.
UiTheme TwoTypes() {
    UiTheme theme;
    UiTheme::Type title{.name = "Title"};
    title.style.textColor = Color::white();
    title.style.fontSize = 120.f;
    title.style.MarkSet(UiStyleField::TextColor);
    title.style.MarkSet(UiStyleField::FontSize);
    UiTheme::Type win{.name = "TitleWin", .base = "Title"};
    win.style.textColor = Color::Hex(0x06D6A0);
    win.style.MarkSet(UiStyleField::TextColor);
    theme.Assign({title, win});
    return theme;
}

TEST(ThemeEditorTest, TickingAFieldKeepsWhatTheTypeShowedAndUntickingInheritsAgain) {
    UiTheme theme = TwoTypes();
    const uint64_t version = theme.version();
    ASSERT_TRUE(ThemeEditor::SetOwn(theme, "TitleWin", UiStyleField::FontSize, true));
    EXPECT_TRUE(theme.FindType("TitleWin")->style.IsSet(UiStyleField::FontSize));
    EXPECT_FLOAT_EQ(theme.FindType("TitleWin")->style.fontSize, 120.f);  // from its base, not the default 36
    EXPECT_GT(theme.version(), version);                                 // elements restyle

    ASSERT_TRUE(ThemeEditor::SetOwn(theme, "TitleWin", UiStyleField::TextColor, false));
    UiStyle shown;
    ASSERT_TRUE(theme.Resolve("TitleWin", shown));
    // With its own green unticked, TitleWin shows Title's white again.
    EXPECT_EQ(shown.textColor, Color::white());
    EXPECT_FALSE(ThemeEditor::SetOwn(theme, "NoSuchType", UiStyleField::Bold, true));
}

// The window draws with no theme, with types, and saves nowhere without a store.
TEST(ThemeEditorTest, TheWindowDrawsAndSaysWhenThereIsNoFileToSaveTo) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its settings file to disk.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(540, 960);
    io.DeltaTime = 1.f / 60.f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Called for its side effect: it builds the font atlas, which must exist before NewFrame and
    // which no render backend builds here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // Copied because both rounds overwrite the global theme that other tests may read.
    const std::vector<UiTheme::Type> saved = UiTheme::Global().types();
    for (int round = 0; round < 2; ++round) {
        if (round == 0) UiTheme::Global().Clear();
        else UiTheme::Global().Assign(TwoTypes().types());
        bool open = true;
        ImGui::NewFrame();
        ThemeEditor::Draw(&open);
        ImGui::Render();
        EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0) << round;
    }
    ImGui::DestroyContext(context);
    UiTheme::Global().Assign(saved);

    // An empty store leaves Save nowhere to write, so it must fail and give the reason in message.
    ThemeEditor::SetStore({});
    std::string message;
    EXPECT_FALSE(ThemeEditor::Save(message));
    EXPECT_NE(message.find("no theme file"), std::string::npos) << message;
}

}  // namespace
