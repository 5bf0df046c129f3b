// The range a designer may give one number of an authored file. Every loader
// keeps the ranges of its file in one table next to its reader; the reader
// refuses a value outside its range (or not finite), and docs/RANGES.md is
// written from the same tables (see RangesDoc).
#pragma once
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct ValueRange {
    const char* field;  // as written in the file; "List[]" for every entry of a list
    double min;
    double max;
    bool whole;         // a whole number (a count, an index) or any number
    const char* why;    // what the bound keeps sound, for the docs
    double off = NAN;   // a value outside the range that switches the setting off (-1), if any

    // "" when `v` is a number inside the range; else the problem as it ends an
    // error line: "must be a whole number from 1 to 50 (is 1e+39)".
    std::string Problem(const nlohmann::json& v) const;
    // The same for a number already read (a float that overflowed is infinite).
    std::string Problem(double v) const;
    // "1 to 50", "0 to 1", "above 0 up to 10".
    std::string Text() const;

    // The row of `field` in `table`, or null.
    static const ValueRange* Find(const std::vector<ValueRange>& table, const std::string& field);
};

// One authored file's table of ranges, as the docs page lists it.
struct RangeTable {
    const char* file;     // "levels.json"
    const char* reader;   // the source file whose table it is
    const std::vector<ValueRange>* rows;

    // A Markdown section: a heading naming the file and a table of its rows.
    std::string Markdown() const;
};
