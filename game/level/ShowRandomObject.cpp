/*
 * Activates one random list entry and leaves the others as they are.
 */
#include "game/level/ShowRandomObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void ShowRandomObject::Start() {
    if (m_RandomList.empty()) return;
    // The excluded upper end keeps the pick a valid index.
    const int pick = Random::Range(0, static_cast<int>(m_RandomList.size()));
    if (GameObject* g = m_RandomList[static_cast<size_t>(pick)]) g->SetActive(true);
}
