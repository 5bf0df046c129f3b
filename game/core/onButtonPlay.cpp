/*
 * Forwards the press to GeneralManager::StartGame, or ignores it when no instance exists.
 */
#include "game/core/onButtonPlay.h"

#include "game/core/GeneralManager.h"

void onButtonPlay::OnPointerDown(const PointerEventData& /*e*/) {
    if (GeneralManager* general = GeneralManager::Instance()) general->StartGame();
}
