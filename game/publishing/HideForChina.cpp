/*
 * Deactivates the owning object in Start when Tavlor reports the China build.
 */
#include "game/publishing/HideForChina.h"

#include "engine/core/GameObject.h"
#include "game/publishing/Tavlor.h"

void HideForChina::Start() {
    if (Tavlor::IsChinaApp()) gameObject()->SetActive(false);
}
