/*
 * Decides from the stored level number whether this is a bonus level and, if not, whether one is
 * near enough to announce. Start makes that decision once per scene, after Awake has looked up the
 * banner, and then listens for the game state so that the banner leaves when play begins. The
 * level tests depend only on the configuration, while IsActive also asks the feature flags.
 */
#include "game/retention/CurrencyBonusLevelManager.h"

#include "engine/core/World.h"
#include "game/config/FeatureManager.h"
#include "game/core/GeneralManager.h"
#include "game/core/Progression.h"
#include "game/retention/CurrencyBonusLevelNotificationView.h"

// The configuration is taken once, so one loaded later is not seen by this object.
CurrencyBonusLevelManager::CurrencyBonusLevelManager() : _config(CurrencyBonusLevelConfig::Current()) {}

bool CurrencyBonusLevelManager::FeatureEnabled() {
    return FeatureManager::IsOn(&FeatureConfiguration::CurrencyBonusLevel) ||
           FeatureManager::IsOn(&FeatureConfiguration::CurrencyBonusLevelV2);
}

bool CurrencyBonusLevelManager::IsActive() const {
    // The flags are asked too: with both off, no level turns into a bonus
    // level (coin balls, bonus theme, coin tripling stay dormant).
    return FeatureEnabled() && IsBonusLevel(Progression::Level());
}

bool CurrencyBonusLevelManager::IsBonusLevel(int level) const {
    if (!_config || _config->LevelProgression.empty()) return false;
    for (int entry : _config->LevelProgression)
        if (level == entry) return true;
    // With 5, 12, 20 listed, level 40 is a bonus level (40 % 20 = 0), but 24 is not, because only
    // the last entry repeats.
    int last = _config->LevelProgression.back();
    return last > 0 && level % last == 0;
}

bool CurrencyBonusLevelManager::CanShowNotification(int level, int& levelsLeft) const {
    levelsLeft = 0;
    if (!_config) return false;
    // The entries increase, so the first one that fits is the nearest. With 12 listed and a range
    // of 2, level 10 gives levelsLeft = 2.
    for (int entry : _config->LevelProgression) {
        if (level < entry && entry - level <= _config->NotificationShowLevel) {
            levelsLeft = entry - level;
            return true;
        }
    }
    if (!_config->LevelProgression.empty()) {
        int last = _config->LevelProgression.back();
        if (last > 0) {
            // Past the list, the next multiple of the last entry counts: with 20, level 38 gives
            // 20 - 18 = 2. The result runs from 1 to last, so on level 40 it is 20, never 0.
            int ahead = last - (level % last);
            if (ahead <= _config->NotificationShowLevel) {
                levelsLeft = ahead;
                return true;
            }
        }
    }
    return false;
}

void CurrencyBonusLevelManager::Awake() {
    if (!_notificationView) _notificationView = FindObjectOfType<CurrencyBonusLevelNotificationView>(true);
}

void CurrencyBonusLevelManager::Start() {
    int level = Progression::Level();
    // A bonus level announces nothing and needs no listener.
    if (!FeatureEnabled() || IsBonusLevel(level)) return;
    int levelsLeft = 0;
    if (CanShowNotification(level, levelsLeft) && _notificationView) _notificationView->Show(levelsLeft);
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->StateChanged.Add(this, &CurrencyBonusLevelManager::OnStateChanged);
        m_Listening = true;
    }
}

void CurrencyBonusLevelManager::OnStateChanged(GameState state) {
    if (state == GameState::Playing && _notificationView) _notificationView->Hide();
}

void CurrencyBonusLevelManager::OnDestroySpecific() {
    if (!m_Listening || !FeatureEnabled()) return;
    if (GeneralManager* general = GeneralManager::Instance())
        general->StateChanged.Remove(this, &CurrencyBonusLevelManager::OnStateChanged);
}
