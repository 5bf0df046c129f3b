// Draws the bots' names from a name pool.
#pragma once
#include <string>
#include <vector>

struct PseudosPool {
    std::string name;                  // for the log line
    std::vector<std::string> pseudos;
};

class PseudoRandomizer {
public:
    // `count` names of `pool` (empty when the pool is missing or empty or
    // count is below 1). Without duplicates and with enough names: count
    // distinct names, drawn uniformly without replacement, no length filter.
    // Otherwise (logging "Not enough element in <pool> to have no duplicate"
    // when duplicates were not allowed) each name is drawn on its own among
    // the names longer than one character, at least `minCharacterCount` and
    // at most `maxCharacterCount` (-1: no maximum) long; with none such the
    // list is empty and one warning says so. The draw is bounded either way.
    static std::vector<std::string> GetRandomPseudos(const PseudosPool* pool, int count, bool duplicateAllowed,
                                                     int minCharacterCount, int maxCharacterCount);
};
