// The skin prize popup: at the start of the level after a mystery wall gave
// a skin, it shows the skin and offers it for an advert. Claiming plays a
// rewarded video when the prize record allows one and one is ready, else an
// interstitial under the same terms; the skin is unlocked when the video
// reports success (after an interstitial, when it closes) and the popup
// closes either way. With no advert to show, claiming does nothing and the
// player closes the popup with "no thanks"; the skin stays locked.
#pragma once
#include <string>
#include <vector>

#include "game/foundation/SingletonMB.h"

class CanvasGroup;
class Image;
struct Item;

class BreakableSkinCollectedView : public SingletonMB<BreakableSkinCollectedView> {
public:
    static constexpr const char* kName = "SkinPrize";
    // Element paths of the open popup (the built-in player and tests tap them).
    static const std::string& ClaimPath();
    static const std::string& NoThanksPath();

    const Item* collected = nullptr;
    std::vector<Image*> _skinImages;  // filled with the skin's picture when the popup opens
    CanvasGroup* _group = nullptr;    // the open popup's window

    void Show(const Item* collectible);
    void ClaimCollectible();
    void NoThanks();
    void Hide();

    bool IsShown() const { return m_Shown; }
    // Whether an advert is on screen for the claim (its callback comes later).
    bool IsClaiming() const { return m_Claiming; }

    void Awake() override;

    static BreakableSkinCollectedView* Create();
    static void RegisterGallery();

private:
    void Unlock();
    bool m_Shown = false;
    bool m_Claiming = false;
};
