#include "game/retention/RetentionSetup.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/retention/CurrencyBonusLevelManager.h"
#include "game/retention/CurrencyBonusLevelNotificationView.h"

void RetentionSetup::Register() {
    GameScenes::AddGameContributor("retention", [] {
        CurrencyBonusLevelNotificationView::Create();
        GameObject::Create("CurrencyBonusLevelManager")->AddComponent<CurrencyBonusLevelManager>();
    });
}
