/*
 * Draws names from a pool in one of two ways: a partial shuffle when distinct names are wanted and
 * the pool is large enough, otherwise independent draws from a list filtered by length.
 */
#include "game/leaderboard/PseudoRandomizer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

std::vector<std::string> PseudoRandomizer::GetRandomPseudos(const PseudosPool* pool, int count, bool duplicateAllowed,
                                                            int minCharacterCount, int maxCharacterCount) {
    std::vector<std::string> out;
    if (!pool || pool->pseudos.empty() || count < 1) return out;
    const int size = static_cast<int>(pool->pseudos.size());
    if (!duplicateAllowed && size >= count) {
        // Shuffling a copy leaves the pool's own order untouched.
        std::vector<std::string> copy = pool->pseudos;
        for (int i = 0; i < count; ++i) {
            // Places before i hold names already drawn, so drawing from i onward cannot repeat an
            // entry. With five names, the third draw picks among indices 2 to 4.
            int j = Random::Range(i, size);
            std::swap(copy[i], copy[j]);
            out.push_back(copy[i]);
        }
        return out;
    }
    if (!duplicateAllowed) Debug::Log("Not enough element in " + pool->name + " to have no duplicate");
    // Only names that can be drawn are drawn from: a pool without one would
    // otherwise be searched for ever.
    std::vector<const std::string*> eligible;
    for (const std::string& name : pool->pseudos) {
        // The length counts bytes, so a UTF-8 letter outside ASCII counts for more than one.
        const int length = static_cast<int>(name.size());
        if (length > 1 && length >= minCharacterCount && (maxCharacterCount < 0 || length <= maxCharacterCount))
            eligible.push_back(&name);
    }
    if (eligible.empty()) {
        Debug::LogWarning("No name of " + pool->name + " is longer than one character: the bots go unnamed");
        return out;
    }
    for (int i = 0; i < count; ++i)
        out.push_back(*eligible[Random::Range(0, static_cast<int>(eligible.size()))]);
    return out;
}
