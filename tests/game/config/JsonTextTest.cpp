/*
 * Checks that reading and printing JSON holds up on extreme input: very deep nesting, texts cut
 * inside a multi-byte character, a folder given as a file, and numbers outside their range.
 * Failures come back as a false result or a non-empty message, and the cases look for the telling
 * words in that message. ValidUtf8 judges the shortened texts independently of the code under
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "game/config/JsonText.h"
#include "game/config/ValueRange.h"

using nlohmann::json;

namespace {
// Walks the text one character at a time: the lead byte tells the length, and each byte after it
// must have the form 10xxxxxx. A character that runs past the end of the text makes it invalid,
// which is what a cut in the middle would leave.
bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is 14, so 3; 0xF0 >>
        // 3 is 30, so 4. A stray continuation byte such as 0x80 matches none and gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}
}  // namespace

TEST(JsonTextTest, DeepNestingIsRefusedWhileParsingAndShownWithoutRecursion) {
    // 100 000 deep used to overflow the stack in the error printer.
    const int depth = 100000;
    std::string text(depth, '[');
    text += std::string(depth, ']');
    json root;
    std::string why;
    EXPECT_FALSE(JsonText::Parse(text, root, why));
    EXPECT_NE(why.find("nested deeper than"), std::string::npos) << why;

    // A deep value built in memory is still printed short.
    json deep = json::array();
    // Each turn wraps the value so far in a new array. The move matters: a copy would duplicate
    // the whole nest at every level.
    for (int i = 0; i < depth; ++i) deep = json::array({std::move(deep)});
    std::string shown = JsonText::Shown(deep);
    EXPECT_LE(shown.size(), JsonText::kShownChars);
    // rfind from position 0 can match only at the start, so this is a "begins with" test.
    EXPECT_EQ(shown.rfind("[[[", 0), 0u);

    // Nesting an authored file could mean still parses.
    std::string ok(20, '[');
    ok += std::string(20, ']');
    EXPECT_TRUE(JsonText::Parse(ok, root, why)) << why;
}

TEST(JsonTextTest, ShortenedValuesNeverSplitACharacter) {
    const std::string cases[] = {
        std::string(60, 'a'),
        "\"" + std::string(37, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\"",       // é straddles the cut
        "\"" + std::string(36, 'a') + "\xE2\x82\xAC\xE2\x82\xAC\"",       // €
        "\"" + std::string(35, 'a') + "\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\"",  // 4-byte
    };
    for (const std::string& c : cases) {
        // Sweeping the limit puts the cut at each byte of the multi-byte characters in turn. In
        // the first accented text they start after 38 bytes, so a limit of 39 falls inside one.
        for (size_t limit = 3; limit < 48; ++limit) {
            std::string s = JsonText::Shortened(c, limit);
            EXPECT_LE(s.size(), limit) << c;
            EXPECT_TRUE(ValidUtf8(s)) << c << " at " << limit;
        }
        // The first and last characters are dropped because printing a JSON string adds the quotes
        // again.
        EXPECT_TRUE(ValidUtf8(JsonText::Shown(json(c.substr(1, c.size() - 2)))));
    }
    // Short values stand as they are.
    EXPECT_EQ(JsonText::Shown(json::parse(R"({"a":[1,2],"b":"x"})")), R"({"a":[1,2],"b":"x"})");
    // Invalid UTF-8 in a text is shown replaced, not thrown.
    EXPECT_TRUE(ValidUtf8(JsonText::Shown(json(std::string("ab\xFF\xFE")))));
}

TEST(JsonTextTest, AFolderIsNamedAsSuch) {
    std::string text, why;
    EXPECT_FALSE(JsonText::ReadFile(std::filesystem::temp_directory_path().string(), text, why));
    EXPECT_NE(why.find("folder"), std::string::npos) << why;
}

TEST(JsonTextTest, RangesRefuseNonFiniteHugeFractionalAndMistypedValues) {
    // The flag after the bounds asks for whole numbers: 2.5 is refused here although it lies
    // between 1 and 50, while `width` takes 15.5.
    const ValueRange steps{"NbrStep", 1, 50, true, ""};
    const ValueRange width{"Width", 1, 40, false, ""};
    struct Case {
        // Only a reference is kept, so the ranges must outlive the table of cases.
        const ValueRange& range;
        json value;
        bool ok;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {steps, 1, true},         {steps, 50, true},       {steps, 0, false},     {steps, 51, false},
        {steps, -1, false},       {steps, 2.5, false},     {steps, 1e6, false},   {steps, "3", false},
        {steps, 99999999999LL, false}, {steps, 18446744073709551615ULL, false}, {steps, nullptr, false},
        {width, 15.5, true},      {width, 1e39, false},    {width, -1e39, false}, {width, 0.5, false},
        {width, json::array(), false},
    };
    for (const Case& c : cases) {
        // An empty text means the value fits; otherwise the message must also state the allowed
        // range.
        std::string p = c.range.Problem(c.value);
        EXPECT_EQ(p.empty(), c.ok) << c.value.dump() << ": " << p;
        if (!c.ok) {
            EXPECT_NE(p.find(c.range.Text()), std::string::npos) << p;
        }
    }
    // A value read into a float that overflowed, or not a number at all.
    EXPECT_FALSE(width.Problem(inf).empty());
    EXPECT_FALSE(width.Problem(std::nan("")).empty());
    EXPECT_FALSE(width.Problem(static_cast<double>(static_cast<float>(1e39))).empty());
}
