/*
 * Shows the gold card's glitter only while its back is up.
 */
#include "game/retention/GoldCardView.h"

#include "engine/core/GameObject.h"

void GoldCardView::OnSetFlipped(bool isFlipped) {
    if (effectsTransform) effectsTransform->SetActive(!isFlipped);
}
