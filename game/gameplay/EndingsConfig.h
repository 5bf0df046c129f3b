// The endings' authored numbers, assets/endings.json:
//
//   {
//     "Fever": {"m_SeuilApparition": 60, "m_FirstSeuilActivate": 90, "m_SeuilActivate": 120},
//     "Pachinko": {"SlotMultipliers": [1, 1, 0, 1, 0, 1, 0, 1, 1]}
//   }
//
// Fever: balls caught by the receiving cup in one step at which the fever
// gauge shows, and at which it fills (the first time ever, then afterwards).
// Every threshold is above 0 and each activation threshold is above the
// appearance one (the gauge's fill divides by their difference). Pachinko:
// the multipliers of the slots under the pin field, left to right (a
// ball in a slot of 0 is lost).
//
// The file is checked as a whole; a broken one is one error naming the file
// and the field, and the game runs on without the fever and with the slot
// multipliers built into the pin field.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/config/ValueRange.h"

struct FeverThresholds {
    int m_SeuilApparition = 60;
    int m_FirstSeuilActivate = 90;
    int m_SeuilActivate = 120;
};

class EndingsConfig {
public:
    FeverThresholds Fever;
    std::vector<int> SlotMultipliers;

    static const std::vector<ValueRange>& Ranges();
    // Throws std::runtime_error with the one line naming file and field.
    static std::unique_ptr<EndingsConfig> Parse(const std::string& text, const std::string& fileLabel);
    static std::unique_ptr<EndingsConfig> Load(const std::string& path);

    // The process-wide file, loaded on first use; null when broken (logged once).
    static const EndingsConfig* Shared();
    static void SetPath(const std::string& path);
    static void ResetShared();
};
