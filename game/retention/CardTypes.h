// The look of a reward card: the plain blue card or the gold one with its
// extra sparkle.
#pragma once

enum class CardTypes : int { Blue = 0, Gold = 1 };

// "Blue", "Gold".
inline const char* CardTypeName(CardTypes type) { return type == CardTypes::Gold ? "Gold" : "Blue"; }
