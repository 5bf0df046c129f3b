/*
 * Stores the flag before searching for the row, so IsActive() reports the requested value even
 * when no row is found.
 */
#include "game/ui/SettingsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/ListSubElement.h"

void SettingsHandler::SetIsActive(bool active) {
    m_IsActive = active;
    if (!m_SubElement) m_SubElement = GetComponentInParent<ListSubElement>();
    if (!m_SubElement) {
        Debug::LogError(kNoRowError);
        return;
    }
    m_SubElement->gameObject()->SetActive(active);
}
