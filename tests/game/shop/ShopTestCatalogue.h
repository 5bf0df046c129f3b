// A small catalogue whose prices and flags make the rules visible.
#pragma once
#include <string>

// Standard: cups c0 (default) c1 c2 c3 c4, balls b0 (default) b1..b7 with b1
// in offer, hands h0 (default) h1 h2. New items: c0 c9, b0 b9, h0 h9.
inline std::string TestCatalogueText() {
    auto skin = [](const std::string& id, const std::string& type, const std::string& extra) {
        std::string shape = type == "Ball" ? "Circle" : type == "Cup" ? "Tumbler" : "Glove";
        return "{\"ID\": \"" + id + "\", \"Type\": \"" + type + "\", \"Name\": \"Name_" + id + "\"" + extra +
               ", \"Look\": {\"Shape\": \"" + shape + "\", \"Pattern\": \"Solid\", \"Primary\": \"#102030\", "
               "\"Secondary\": \"#ffffff\"}}";
    };
    const std::string def = ", \"UnlockedByDefault\": true";
    std::string skins = skin("c0", "Cup", def) + "," + skin("b0", "Ball", def) + "," + skin("h0", "Hand", def);
    for (int i = 1; i <= 4; ++i) skins += "," + skin("c" + std::to_string(i), "Cup", "");
    skins += "," + skin("b1", "Ball", ", \"IsInOffer\": true");
    for (int i = 2; i <= 7; ++i) skins += "," + skin("b" + std::to_string(i), "Ball", "");
    for (int i = 1; i <= 2; ++i) skins += "," + skin("h" + std::to_string(i), "Hand", "");
    skins += "," + skin("c9", "Cup", "") + "," + skin("b9", "Ball", "") + "," + skin("h9", "Hand", "");
    return "{\"Skins\": [" + skins +
           "], \"Configurations\": ["
           "{\"Name\": \"Standard\", \"Cups\": [\"c0\",\"c1\",\"c2\",\"c3\",\"c4\"],"
           " \"Balls\": [\"b0\",\"b1\",\"b2\",\"b3\",\"b4\",\"b5\",\"b6\",\"b7\"], \"Hands\": [\"h0\",\"h1\",\"h2\"]},"
           "{\"Name\": \"NewItems\", \"Cups\": [\"c0\",\"c9\"], \"Balls\": [\"b0\",\"b9\"], \"Hands\": [\"h0\",\"h9\"]}]}";
}
