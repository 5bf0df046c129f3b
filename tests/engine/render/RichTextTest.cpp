/*
 * Checks how markup strings turn into styled runs. Parse starts from a base style and yields one
 * run per stretch of text or sprite, StripTags keeps the visible characters, and ParseColor
 * reports whether a colour form is accepted. Each case passes in its own input, so the tests share
 * no state and need no window.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace {
// The size of 40 is what untagged text and sprites inherit, and what a percentage size is taken
// from.
RichStyle Base() { return RichStyle{40.f, false, Color::white()}; }
}

TEST(RichText, TheCoinSymbolTagIsOneTintedSprite) {
    auto runs = RichText::Parse("120 <sprite=\"coin\" index=0 color=FFCC00 >", Base());
    // Stop here on a wrong count, since the checks below index both runs.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "120 ");
    EXPECT_TRUE(runs[1].isSprite);
    EXPECT_EQ(runs[1].spriteName, "coin");
    EXPECT_EQ(runs[1].spriteIndex, 0);
    EXPECT_TRUE(runs[1].spriteTinted);
    EXPECT_EQ(runs[1].spriteColor, Color::Hex(0xFFCC00));
    EXPECT_FLOAT_EQ(runs[1].size, 40.f);
}

TEST(RichText, StylesNestAndClose) {
    auto runs = RichText::Parse("a<b>b<color=#FF0000>c<size=20>d</size></color>e</b>f", Base());
    ASSERT_EQ(runs.size(), 6u);
    struct Want { const char* text; bool bold; bool red; float size; };
    const Want want[] = {{"a", false, false, 40}, {"b", true, false, 40}, {"c", true, true, 40},
                         {"d", true, true, 20},   {"e", true, false, 40}, {"f", false, false, 40}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].text, want[i].text);
        EXPECT_EQ(runs[i].bold, want[i].bold);
        // Colour is compared as red or not red, so the white base counts as false.
        EXPECT_EQ(runs[i].color == Color::red(), want[i].red);
        EXPECT_FLOAT_EQ(runs[i].size, want[i].size);
    }
}

TEST(RichText, WhatIsNotATagStaysText) {
    struct Case { const char* in; const char* shown; };
    const Case cases[] = {
        {"a < b", "a < b"},                      // a lone '<'
        {"<i>x</i>", "<i>x</i>"},                // a tag we do not know
        {"x</b>y", "xy"},                        // a stray closing tag is dropped
        {"<color=#GG0000>x", "<color=#GG0000>x"},  // a colour that does not parse
        {"<size=-3>x", "<size=-3>x"},
        {"<b>unclosed", "unclosed"},
        {"<<b>x</b>", "<x"},
        {"line1\nline2", "line1\nline2"},
        {"<sprite=\"coin\" index=0 color=FFCC00 >", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RichText::StripTags(c.in), c.shown);
    }
}

TEST(RichText, ColourAndSizeForms) {
    Color c;
    EXPECT_TRUE(RichText::ParseColor("#FFCC00", c));
    EXPECT_EQ(c, Color::Hex(0xFFCC00));
    EXPECT_TRUE(RichText::ParseColor("ffcc0080", c));
    // With eight digits the last pair is alpha: 80 in hex is 128, giving 128/255.
    EXPECT_NEAR(c.a, 128.f / 255.f, 1e-6);
    EXPECT_TRUE(RichText::ParseColor("#F00", c));
    EXPECT_EQ(c, Color::red());
    EXPECT_TRUE(RichText::ParseColor("yellow", c));
    // Five digits match none of the accepted lengths shown here: three, six and eight.
    EXPECT_FALSE(RichText::ParseColor("#12345", c));

    // 150% of the base 40 gives 60, while 12px is absolute and ignores the base.
    auto runs = RichText::Parse("<size=150%>big</size><size=12px>small</size>", Base());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].size, 60.f);
    EXPECT_FLOAT_EQ(runs[1].size, 12.f);
    // A sprite named by the name attribute, inheriting the colour in force, untinted.
    runs = RichText::Parse("<color=red><sprite name=\"star\"></color>", Base());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].spriteName, "star");
    EXPECT_FALSE(runs[0].spriteTinted);
}
