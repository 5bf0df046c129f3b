/*
 * Stores a flag as an integer; any stored value other than 1, such as 2, reads as false.
 */
#include "game/foundation/PersistentBool.h"

#include "engine/prefs/PlayerPrefs.h"

bool PersistentBool::GetBool(const std::string& prefKey) { return PlayerPrefs::GetInt(prefKey, 0) == 1; }

void PersistentBool::SetBool(const std::string& prefKey, bool value) { PlayerPrefs::SetInt(prefKey, value ? 1 : 0); }
