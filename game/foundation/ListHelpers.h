// List helpers: clamped and wrapped access, random picks and shuffles,
// shifting. Random draws come from the engine's global source unless a
// generator (or a seed) is given.
//
// Access to an empty list gives a default element (null for pointers)
// instead of failing: "nothing there" is an ordinary answer in game code.
#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace ListHelpers {

// The element at `index` clamped to 0 .. count - 1.
template <class T>
T GetClamped(const std::vector<T>& l, int index) {
    if (l.empty()) return T{};
    int last = static_cast<int>(l.size()) - 1;
    return l[static_cast<size_t>(std::clamp(index, 0, last))];
}

// Any negative index gives the last element; an index past the end wraps
// around (index mod count).
template <class T>
T GetLooped(const std::vector<T>& l, int index) {
    if (l.empty()) return T{};
    const int count = static_cast<int>(l.size());
    if (index < 0) return l.back();
    return l[static_cast<size_t>(index % count)];
}

// An element at a uniform random index.
template <class T>
T GetRandom(const std::vector<T>& l) {
    if (l.empty()) return T{};
    return l[static_cast<size_t>(Random::Range(0, static_cast<int>(l.size())))];
}
template <class T>
T GetRandom(const std::vector<T>& l, uint64_t seed) {
    if (l.empty()) return T{};
    RandomGenerator gen(seed);
    return l[static_cast<size_t>(gen.Next(0, static_cast<int>(l.size())))];
}

// A new list with the elements in random order: each gets a random key and
// the list is sorted by key (equal keys keep their order).
template <class T>
std::vector<T> GetRandoms(const std::vector<T>& l) {
    std::vector<std::pair<double, size_t>> keys;
    keys.reserve(l.size());
    for (size_t i = 0; i < l.size(); ++i) keys.emplace_back(static_cast<double>(Random::value()), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(l.size());
    for (auto& k : keys) out.push_back(l[k.second]);
    return out;
}
template <class T>
std::vector<T> GetRandoms(const std::vector<T>& l, RandomGenerator& random) {
    std::vector<std::pair<double, size_t>> keys;
    keys.reserve(l.size());
    for (size_t i = 0; i < l.size(); ++i) keys.emplace_back(random.NextDouble(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(l.size());
    for (auto& k : keys) out.push_back(l[k.second]);
    return out;
}

// Index of the first element for which `predicate` holds, or -1.
template <class Range, class Pred>
int IndexOf(const Range& enumerable, Pred predicate) {
    int i = 0;
    for (const auto& e : enumerable) {
        if (predicate(e)) return i;
        ++i;
    }
    return -1;
}

// Appends every T on the object and its descendants.
template <class T>
void AddComponentsInChildren(std::vector<T*>& l, Transform* transform, bool includeInactiveChildren) {
    if (!transform) return;
    transform->gameObject()->CollectInChildren<T>(l, includeInactiveChildren);
}

// Shuffles in place (Fisher-Yates): for i from count down to 2, swap the
// element at i - 1 with one drawn uniformly in 0 .. i - 1.
template <class T>
void Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()); i > 1; --i) {
        int j = Random::Range(0, i);
        std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(i - 1)]);
    }
}
template <class T>
void Shuffle(std::vector<T>& list, RandomGenerator& random) {
    for (int i = static_cast<int>(list.size()); i > 1; --i) {
        int j = random.Range(0, i);
        std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(i - 1)]);
    }
}

// Moves every element `shifts` places towards the front; the last `shifts`
// places become empty (default elements). Shifts beyond the count empty the list.
template <class T>
void ShiftLeft(std::vector<T>& lst, int shifts) {
    const int n = static_cast<int>(lst.size());
    shifts = std::clamp(shifts, 0, n);
    if (shifts == 0) return;
    for (int i = 0; i + shifts < n; ++i) lst[static_cast<size_t>(i)] = std::move(lst[static_cast<size_t>(i + shifts)]);
    for (int i = n - shifts; i < n; ++i) lst[static_cast<size_t>(i)] = T{};
}

// Moves every element `shifts` places towards the back (those pushed past
// the end are lost); the first `shifts` places become empty.
template <class T>
void ShiftRight(std::vector<T>& lst, int shifts) {
    const int n = static_cast<int>(lst.size());
    shifts = std::clamp(shifts, 0, n);
    if (shifts == 0) return;
    for (int i = n - 1; i - shifts >= 0; --i) lst[static_cast<size_t>(i)] = std::move(lst[static_cast<size_t>(i - shifts)]);
    for (int i = 0; i < shifts; ++i) lst[static_cast<size_t>(i)] = T{};
}

// Exchanges two elements (nothing when an index is out of range).
template <class T>
void Swap(std::vector<T>& list, int indexA, int indexB) {
    const int n = static_cast<int>(list.size());
    if (indexA < 0 || indexB < 0 || indexA >= n || indexB >= n) return;
    std::swap(list[static_cast<size_t>(indexA)], list[static_cast<size_t>(indexB)]);
}

}  // namespace ListHelpers
