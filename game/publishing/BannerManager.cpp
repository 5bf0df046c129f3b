/*
 * Requests the banner in Start and relays its height through OnBannerShow, unless this object is
 * gone by then.
 */
#include "game/publishing/BannerManager.h"

#include "engine/core/GameObject.h"
#include "game/publishing/Tavlor.h"

BannerManager* BannerManager::Create() { return GameObject::Create("BannerManager")->AddComponent<BannerManager>(); }

void BannerManager::Start() {
    Ref<BannerManager> self = this;
    Tavlor::ShowBanner([self](float height) {
        if (self) self->OnBannerShow.Invoke(height);
    });
}
