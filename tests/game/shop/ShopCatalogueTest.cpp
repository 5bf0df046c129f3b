// The authored skin catalogue and the checks made when it loads.
#include <gtest/gtest.h>

#include <set>

#include "ShopTestCatalogue.h"
#include "game/config/Assets.h"
#include "game/shop/ShopCatalogue.h"

namespace {
// Replaces the first occurrence of `from` in the test catalogue.
std::string Broken(const std::string& from, const std::string& to) {
    // c0 is the first skin in the text, so a fragment shared by many records, such as "Type":
    // "Cup", is changed in Skins[0] alone.
    std::string text = TestCatalogueText();
    size_t at = text.find(from);
    // A function that returns a value cannot use a fatal ASSERT. A fragment that is not found
    // fails the test here, and the text goes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
}  // namespace

TEST(ShopCatalogueTest, TheShippedCatalogueLoadsWithEveryKindDrawable) {
    std::string error;
    ASSERT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
    auto data = ShopCatalogue::Current();
    // Fatal, because the lines below index both configurations.
    ASSERT_EQ(data->Configurations.size(), 2u);
    const ShopConfiguration& standard = data->Configurations[0];
    EXPECT_GE(standard.Balls.size(), 8u);
    EXPECT_GE(standard.Cups.size(), 5u);
    EXPECT_GE(standard.Hands.size(), 3u);
    const ShopConfiguration& newItems = data->Configurations[1];
    EXPECT_GT(newItems.Count(), standard.Count());
    std::set<std::pair<int, int>> looks;  // (shape, pattern) pairs: skins really differ
    for (const auto& skin : data->Skins) looks.insert({static_cast<int>(skin->Look.Shape), static_cast<int>(skin->Look.Pattern)});
    // Colours are not part of the pair, so a recoloured copy adds nothing to the set. The division
    // rounds down: 9 skins would need at least 5 different pairs.
    EXPECT_GT(looks.size(), data->Skins.size() / 2);
    // The loaded catalogue outlives the test, so it is dropped here to keep it from reaching the
    // next one.
    ShopCatalogue::Clear();
}

TEST(ShopCatalogueTest, ABrokenCatalogueIsRefusedNamingTheRecordAndField) {
    struct Case {
        std::string text;
        // A part of the expected message, which may stand anywhere in it.
        const char* named;
    };
    // Each case makes one replacement in a catalogue that otherwise loads, so the refusal comes
    // from that change. Indices count from 0 in the order the text is built: c0, b0, h0, c1 to c4,
    // b1, b2, then b3, which makes b3 Skins[9]. The NewItems case closes the document early and
    // leaves more text behind it, so the whole is no longer one JSON value.
    const Case cases[] = {
        {Broken("\"ID\": \"b3\"", "\"ID\": \"b2\""), "Skins[9].ID \"b2\" is used by two skins"},
        {Broken("\"ID\": \"b3\"", "\"ID\": \"\""), "Skins[9].ID must be a non-empty text"},
        {Broken("\"Type\": \"Cup\"", "\"Type\": \"Mug\""), "Skins[0] (\"c0\").Type must be Ball, Cup or Hand"},
        {Broken("\"Shape\": \"Tumbler\"", "\"Shape\": \"Circle\""), "Skins[0] (\"c0\").Look.Shape must be Tumbler, Mug"},
        {Broken("\"Pattern\": \"Solid\"", "\"Pattern\": \"Plaid\""), "Skins[0] (\"c0\").Look.Pattern must be Solid"},
        {Broken("\"Primary\": \"#102030\"", "\"Primary\": \"red\""), "Skins[0] (\"c0\").Look.Primary must be a colour"},
        {Broken("\"Secondary\": \"#ffffff\"", "\"Secondary\": \"#fffffg\""), "Skins[0] (\"c0\").Look.Secondary"},
        {Broken(", \"Look\": {\"Shape\": \"Tumbler\", \"Pattern\": \"Solid\", \"Primary\": \"#102030\", \"Secondary\": \"#ffffff\"}", ""),
         "Skins[0] (\"c0\").Look is missing"},
        {Broken("\"Name\": \"Name_c0\"", "\"Name\": \"Name_c0\", \"Price\": 3"), "Skins[0] (\"c0\").Price is not a field"},
        {Broken("\"UnlockedByDefault\": true", "\"UnlockedByDefault\": 1"), "Skins[0] (\"c0\").UnlockedByDefault must be true or false"},
        {Broken("\"Name\": \"Name_c0\"", "\"Name\": \"Name_c0\", \"IsSpecial\": true"), "Skins[0] (\"c0\").IsSpecial only applies to balls"},
        {Broken("\"Cups\": [\"c0\",\"c1\"", "\"Cups\": [\"c0\",\"c7\""), "Configurations[0].Cups[1] \"c7\" is not a skin"},
        {Broken("\"Cups\": [\"c0\",\"c1\"", "\"Cups\": [\"c0\",\"b2\""), "Configurations[0].Cups[1] \"b2\" is a Ball skin, not a Cup skin"},
        {Broken("\"Cups\": [\"c0\",\"c1\"", "\"Cups\": [\"c0\",\"c0\""), "Configurations[0].Cups[1] \"c0\" is listed twice"},
        {Broken("\"Hands\": [\"h0\",\"h1\",\"h2\"]", "\"Hands\": [\"h0\",\"h1\"]"), "Configurations[0].Hands lists 2 skins; the standard catalogue needs at least 3"},
        {Broken("\"Balls\": [\"b0\",\"b9\"]", "\"Balls\": [\"b9\"]"), "Configurations[1].Balls has no skin with UnlockedByDefault"},
        {Broken(",{\"Name\": \"NewItems\"", "]}{\"x\": [{"), "not valid JSON"},
        {Broken("\"Configurations\": [", "\"Configurations\": [{\"Name\": \"Third\", \"Cups\": [], \"Balls\": [], \"Hands\": []},"),
         "Configurations must list exactly two configurations"},
        {Broken("{\"Skins\"", "{\"Themes\": [], \"Skins\""), "Themes is not a key of the catalogue"},
    };
    std::string good;
    // A good catalogue goes in first, so that there is something a refused load could wrongly
    // clear or replace.
    ASSERT_TRUE(ShopCatalogue::LoadFromText(TestCatalogueText(), "good.json", good)) << good;
    auto before = ShopCatalogue::Current();
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(ShopCatalogue::LoadFromText(c.text, "skins.json", error)) << c.named;
        EXPECT_NE(error.find("Skin catalogue \"skins.json\": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // Compares pointers, not contents: even an equal copy put in its place would fail.
        EXPECT_EQ(ShopCatalogue::Current(), before);  // the loaded catalogue stays
    }
    ShopCatalogue::Clear();
}
