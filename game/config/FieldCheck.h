// Checks of a configuration record's fields taken together, each giving ""
// when the values agree, else one line naming the fields and their values
// ("MinHours (30) must be below MaxHours (10)"). A record's CheckFields()
// chains them; the publisher settings file refuses a file whose record fails.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

namespace FieldCheck {
std::string Below(const char* low, double lowValue, const char* high, double highValue);     // low < high
std::string NotAbove(const char* low, double lowValue, const char* high, double highValue);  // low <= high
std::string InRange(const char* name, double value, double min, double max);                // min <= value <= max
std::string NotNegative(const char* name, double value);
// A list that is not empty and holds no negative value (prices).
std::string Prices(const char* name, const std::vector<int>& list);
// The first problem of several, "" when there is none.
std::string First(std::initializer_list<std::string> problems);
}  // namespace FieldCheck
