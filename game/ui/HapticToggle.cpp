/*
 * Reads the vibration switch as on only for a stored 1, and stores a click before the haptic
 * manager refreshes.
 */
#include "game/ui/HapticToggle.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/services/HapticManager.h"

bool HapticToggle::StoredState() const { return PlayerPrefs::GetInt(HapticManager::kSwitchKey, HapticManager::DefaultSwitch()) == 1; }

void HapticToggle::OnButtonClicked(bool IsSelected) {
    PlayerPrefs::SetInt(HapticManager::kSwitchKey, IsSelected ? 1 : 0);
    HapticManager::refreshIsMute();
}
