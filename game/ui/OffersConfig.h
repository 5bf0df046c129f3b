// The rewarded extra-ball offers' numbers, authored in assets/offers.json and
// checked once when first asked for:
//
//   {"m_NbrBallsAddedMinMax": [2, 5],          balls the start-of-level video adds to cup 0
//    "m_NbrBallsMultiplicatorMinMax": [2, 3]}  the between-steps video's factor on the held cup
//
// Each range is two whole numbers, min then max, with 1 <= min <= max. A bad
// file is one error line naming the file and the field, and the offers then
// stay off for the whole run.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/config/ValueRange.h"

struct OffersConfig {
    Vector2 m_NbrBallsAddedMinMax{2.f, 5.f};
    Vector2 m_NbrBallsMultiplicatorMinMax{2.f, 3.f};

    // The range of every number of the file.
    static const std::vector<ValueRange>& Ranges();
    // Reads and checks the file; throws std::runtime_error with the line to show.
    static std::unique_ptr<OffersConfig> Load(const std::string& path);
    static std::unique_ptr<OffersConfig> LoadFromText(const std::string& text, const std::string& path);

    // The shipped file, loaded once (null when it is broken: the offers stay off).
    static const OffersConfig* Shared();
    // Tests: read another file from now on ("" = the shipped one).
    static void SetPath(const std::string& path);
};
