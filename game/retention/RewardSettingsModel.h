// Which card view template draws each card look. The templates are the
// card screens' own ("CardView.Blue", "CardView.Gold"), registered with the
// engine's template catalogue when the card screens are set up.
#pragma once
#include <vector>

#include "engine/core/Prefab.h"
#include "game/retention/CardTypes.h"

struct CardViewPrefab {
    CardTypes cardType = CardTypes::Blue;
    const Prefab* prefab = nullptr;
};

class RewardSettingsModel {
public:
    std::vector<CardViewPrefab> cardPrefabs;

    // The first template whose card type is `type`; null when none is.
    const Prefab* GetCardViewPrefab(CardTypes type) const;
};
