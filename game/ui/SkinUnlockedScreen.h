// The unlocked-skin prompt's screen over the win screen: the star total,
// how far it has come towards the skin ("12/20"), and the card-choosing
// view with two cards (the skin's own and a bonus), one of them free.
//
//   screen->Setup("21/20", {skinCard, bonusCard});
//   screen->Show(true).Then([] { ...closed... });   // shows, resolves once closed
//   screen->Show(false);                             // switches it off
//
// Its card view lies under "SkinUnlockedScreen/Area/ChooseRewardView".
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/promise/Promise.h"
#include "game/retention/ConcreteCardModel.h"

class ChooseRewardView;
class GameObject;
class Text;
class UiScaleAnimationView;

class SkinUnlockedScreen : public Component {
public:
    static constexpr const char* kCanvasName = "SkinUnlockedScreen";
    static constexpr const char* kViewPath = "SkinUnlockedScreen/Area/ChooseRewardView";

    Ref<GameObject> blocker;
    Ref<Text> stars;
    Ref<Text> progress;
    Ref<ChooseRewardView> chooseRewardView;
    Ref<UiScaleAnimationView> showAnimation;
    Promise<> closePromise;

    void Setup(const std::string& progressText, const std::vector<ConcreteCardModel>& cards);
    // true: the screen and its blocker come up with the star total, then
    // after the pickup events' hideDelay the cards, idly shaking; resolves
    // once the player has closed it. false: switches it off.
    Promise<> Show(bool show);
    void OnEnableBlock(bool enableBlock);
    void OnClose();
    bool IsShowing() const;

    // The screen's canvas in the scene being built, switched off.
    static SkinUnlockedScreen* Create();

private:
    Routine ShowSequence();
    void RemoveRoutes();
};
