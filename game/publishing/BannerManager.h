// Asks the publishing facade for its banner on the scene's first frame and
// passes the banner's height on to whoever listens (OnBannerShow: the game's
// screens make room for it). With the local facade the banner never comes,
// and with test adverts a labelled strip shows along the bottom edge.
#pragma once
#include "engine/core/Event.h"
#include "game/foundation/SingletonMB.h"

class BannerManager : public SingletonMB<BannerManager> {
public:
    // The banner is up, with its height in pixels.
    Event<float> OnBannerShow;

    void Start() override;

    static BannerManager* Create();
};
