// Coin bonus levels: whether the level being played is one (its balls are
// coins, it has its own theme, the win screen triples coins), and the banner
// that announces the next one a few levels ahead ("2 levels until bonus").
// A scene singleton of the game scene. Dormant unless the flag
// CurrencyBonusLevel or CurrencyBonusLevelV2 is on.
#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/core/GameState.h"
#include "game/foundation/SingletonMB.h"
#include "game/retention/CurrencyBonusLevelConfig.h"

class CurrencyBonusLevelNotificationView;

class CurrencyBonusLevelManager : public SingletonMB<CurrencyBonusLevelManager> {
public:
    CurrencyBonusLevelManager();

    std::shared_ptr<const CurrencyBonusLevelConfig> _config;
    Ref<CurrencyBonusLevelNotificationView> _notificationView;

    // The configuration; null when none was loaded.
    const CurrencyBonusLevelConfig* Config() const { return _config.get(); }

    // One of the two flags is on and the stored level is a bonus level.
    bool IsActive() const;
    // The level is listed, or a multiple of the last listed level.
    bool IsBonusLevel(int level) const;
    // A bonus level is at most NotificationShowLevel levels ahead; how many.
    bool CanShowNotification(int level, int& levelsLeft) const;

    // Either flag is on.
    static bool FeatureEnabled();

    void Awake() override;
    void Start() override;
    void OnDestroySpecific() override;

private:
    void OnStateChanged(GameState state);
    bool m_Listening = false;
};
