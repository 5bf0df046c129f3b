// Rich-text markup of the game's texts, parsed into styled runs.
//
//   <b>bold</b>
//   <color=#RRGGBB>…</color>      also #RRGGBBAA, #RGB and a few names ("white", "red", …)
//   <size=N>…</size>              N pixels, or N% of the enclosing size
//   <sprite="coin" index=0 color=FFCC00 >   an inline picture (the coin icon);
//                                 also <sprite name="coin">; color is optional
//
// Anything that is not one of these tags is text: "a < b" and "<i>" show as
// written, so a stray '<' never hides a player's name. A closing tag without
// its opening is dropped; an unclosed tag lasts to the end of the text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct RichStyle {
    float size = 36.f;
    bool bold = false;
    Color color = Color::white();
};

struct RichRun {
    std::string text;       // UTF-8 without tags; may hold '\n'
    float size = 36.f;
    bool bold = false;
    Color color = Color::white();
    bool colorFromTag = false;
    // An inline picture instead of text.
    bool isSprite = false;
    std::string spriteName;
    int spriteIndex = 0;
    bool spriteTinted = false;
    Color spriteColor = Color::white();
};

class RichText {
public:
    // Consecutive text of the same style is merged into one run.
    static std::vector<RichRun> Parse(std::string_view text, const RichStyle& base);
    // The text as a player reads it, tags removed (a sprite counts as nothing).
    static std::string StripTags(std::string_view text);
    // "#RRGGBB", "RRGGBB", "#RRGGBBAA", "#RGB" or a colour name.
    static bool ParseColor(std::string_view s, Color& out);
};
