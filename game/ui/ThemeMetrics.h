// The lengths a screen's containers take from the UI theme: a type's padding
// (a card's margins) and separation (the room between a column's children),
// and its line height, so that no screen places a pixel by hand. 0 when the theme lacks the type.
#pragma once
#include <string>

class ThemeMetrics {
public:
    static float Padding(const std::string& type);
    static float Separation(const std::string& type);
    // A line of the type's text: its font size with room for ascenders and descenders.
    static float LineHeight(const std::string& type);
};
