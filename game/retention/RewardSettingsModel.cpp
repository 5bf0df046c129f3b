/*
 * Picks a card's view template by linear search, first match winning.
 */
#include "game/retention/RewardSettingsModel.h"

const Prefab* RewardSettingsModel::GetCardViewPrefab(CardTypes type) const {
    for (const CardViewPrefab& p : cardPrefabs)
        if (p.cardType == type) return p.prefab;
    return nullptr;
}
