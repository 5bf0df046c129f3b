#include "game/ui/SoundToggle.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AmbianceSoundManager.h"
#include "game/services/SoundManager.h"

bool SoundToggle::StoredState() const { return PlayerPrefs::GetInt(SoundManager::kSwitchKey, 1) == 1; }

void SoundToggle::OnButtonClicked(bool IsSelected) {
    PlayerPrefs::SetInt(SoundManager::kSwitchKey, IsSelected ? 1 : 0);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->refreshIsMute();
    } else {
        // No level scene (a tool's screen): the switch and the loop still follow.
        SoundManager::isOn = IsSelected;
        if (AmbianceSoundManager* ambiance = AmbianceSoundManager::Instance()) ambiance->PlayAmbiance();
    }
}
