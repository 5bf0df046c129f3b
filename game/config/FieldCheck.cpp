/*
 * Turns comparisons between configuration fields into one-line messages, with an empty string
 * meaning the fields agree. Values travel as double, so int and float fields share the same
 * checks.
 */
#include "game/config/FieldCheck.h"

#include <sstream>

namespace {
// The stream drops trailing zeros: 0.5 shows as "0.5", where std::to_string would give "0.500000".
std::string Shown(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}
std::string Named(const char* name, double v) { return std::string(name) + " (" + Shown(v) + ")"; }
}  // namespace

namespace FieldCheck {
std::string Below(const char* low, double lowValue, const char* high, double highValue) {
    // Equal values fail here, unlike in NotAbove: 10 and 10 is refused.
    if (lowValue < highValue) return {};
    return Named(low, lowValue) + " must be below " + Named(high, highValue);
}

std::string NotAbove(const char* low, double lowValue, const char* high, double highValue) {
    if (lowValue <= highValue) return {};
    return Named(low, lowValue) + " must not be above " + Named(high, highValue);
}

std::string InRange(const char* name, double value, double min, double max) {
    // Written as a positive test so that NaN, which compares false with everything, is refused.
    if (value >= min && value <= max) return {};
    return Named(name, value) + " must be from " + Shown(min) + " to " + Shown(max);
}

std::string NotNegative(const char* name, double value) {
    if (value >= 0) return {};
    return Named(name, value) + " must not be negative";
}

std::string Prices(const char* name, const std::vector<int>& list) {
    if (list.empty()) return std::string(name) + " must list at least one price";
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] < 0) return std::string(name) + "[" + std::to_string(i) + "] (" + std::to_string(list[i]) + ") must not be negative";
    return {};
}

std::string First(std::initializer_list<std::string> problems) {
    // The caller's order sets which problem is reported when several exist.
    for (const std::string& p : problems)
        if (!p.empty()) return p;
    return {};
}
}  // namespace FieldCheck
