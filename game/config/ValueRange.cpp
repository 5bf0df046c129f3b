/*
 * Checks numbers from authored files against a ValueRange and words the refusal. The JSON overload
 * of Problem settles the type, then hands the value to the double overload, which settles the
 * bounds; Text supplies the range wording to both and to the Markdown table.
 */
#include "game/config/ValueRange.h"

#include <cmath>
#include <cstdio>

#include "game/config/JsonText.h"

namespace {
// Drops trailing zeros, so 50 prints as "50" and 0.25 as "0.25".
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}
}  // namespace

std::string ValueRange::Text() const {
    return Number(min) + " to " + Number(max) + (std::isnan(off) ? "" : ", or " + Number(off) + " for off");
}

std::string ValueRange::Problem(double v) const {
    const char* kind = whole ? "a whole number" : "a number";
    // Tested first because the off value lies outside the range: with 1 to 50 and off -1, -1
    // passes and 0 is refused.
    if (!std::isnan(off) && v == off) return {};
    if (!std::isfinite(v) || v < min || v > max || (whole && v != std::floor(v)))
        return std::string("must be ") + kind + " from " + Text() + " (is " + Number(v) + ")";
    return {};
}

std::string ValueRange::Problem(const nlohmann::json& v) const {
    const char* kind = whole ? "a whole number" : "a number";
    // A whole field refuses 5.0 as well, since the JSON library stores it as a floating-point
    // number.
    bool number = whole ? (v.is_number_integer() || v.is_number_unsigned()) : v.is_number();
    if (!number) return std::string("must be ") + kind + " from " + Text() + " (is " + JsonText::Shown(v) + ")";
    return Problem(v.get<double>());
}

// The result points into `table`, so it is valid only while that vector lives unchanged.
const ValueRange* ValueRange::Find(const std::vector<ValueRange>& table, const std::string& field) {
    for (const ValueRange& r : table)
        if (field == r.field) return &r;
    return nullptr;
}

std::string RangeTable::Markdown() const {
    std::string out = std::string("## ") + file + "\n\nFrom the table in `" + reader + "`.\n\n";
    out += "| Field | Range | Kind | Meaning |\n|---|---|---|---|\n";
    for (const ValueRange& r : *rows)
        out += std::string("| `") + r.field + "` | " + r.Text() + " | " + (r.whole ? "whole" : "number") + " | " + r.why + " |\n";
    return out + "\n";
}
