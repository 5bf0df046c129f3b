// The gold card: a CardView whose back glitters (`effectsTransform`), hidden
// whenever the card is set face up.
#pragma once
#include "game/retention/CardView.h"

class GoldCardView : public CardView {
public:
    Ref<GameObject> effectsTransform;

    void OnSetFlipped(bool isFlipped) override;

private:
    friend class CardView;
};
