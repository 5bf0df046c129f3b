// One reward a card can hold: a skin (stringData = the skin's ID) or coins
// (intData = the amount), with the picture and label its card face shows.
#pragma once
#include <string>

struct RewardModel {
    std::string icon = "";      // sprite drawn on the card face ("skin_<ID>", "icon_coin")
    std::string text = "";      // the label under the picture (a text-table key's text, or a skin's name)
    std::string stringData = "";  // skins: the skin's ID
    int intData = 0;         // coins: the amount
    std::string objectData = "";  // an asset reference; the daily rewards do not read it
};
