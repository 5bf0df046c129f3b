// The daily rewards' card screen: a dimmed canvas over the overview with
// the card-choosing view, and a blocker that takes every touch while the
// view asks for it (a card turning, a video playing).
#pragma once
#include "engine/core/Object.h"
#include "engine/promise/Promise.h"
#include "game/retention/ChooseRewardView.h"

class Canvas;
class FadeAnimationView;

class ChooseRewardScreen : public Component {
public:
    static constexpr const char* kCanvasName = "ChooseRewardScreen";
    Ref<GameObject> blocker;
    Ref<ChooseRewardView> chooseRewardView;
    Ref<FadeAnimationView> showAnimation;  // the backdrop's fade
    Promise<> closePromise;

    // Showing: the screen and its blocker come up, the view is hidden at
    // once, then the backdrop fades in and the view shows (the player turns
    // the cards). Resolves once the view is up. Hiding removes the routes
    // and switches the screen off.
    Promise<> Show(bool show);
    Promise<> WaitUntilClose() { return closePromise; }
    void OnEnableBlock(bool enableBlock);
    void OnClose();

    // The screen's canvas in the scene being built, switched off.
    static ChooseRewardScreen* Create();
    // Its gallery state (RetentionGallery.cpp).
    static void RegisterGallery();
};
