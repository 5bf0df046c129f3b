// The inactivity advert: once the player has not touched the screen for
// SecondsBeforeInactivity seconds of real time (NativeAdsConfig), in the
// menu, after the level, or during play while no ball is in play, a medium
// rectangle opens in the middle of the screen, with a close button. It is
// off unless NativeAdsConfig.InactivityAd. Completing a step counts as
// activity. The idle time is read on the unscaled real-time clock
// (PlayerController::LastInputTime), never on the device's date and time, so
// moving the device clock neither opens the rectangle nor holds it back.
//
// What a real rectangle shows comes from the publisher; this game draws a
// labelled frame in its place. While it is open the menu's native advert is
// hidden (when it replaces the cross promotion), and closing it puts that
// back as it was.
//
// MiddleRectAd/Center/Frame [Header [Title, Close], Body]
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/foundation/SingletonMB.h"

class GameObject;

class MiddleRectAd : public SingletonMB<MiddleRectAd> {
public:
    static constexpr const char* kCanvasName = "MiddleRectAd";
    static constexpr const char* kFramePath = "MiddleRectAd/Center/Frame";
    static constexpr const char* kClosePath = "MiddleRectAd/Center/Frame/Header/Close";
    static constexpr const char* kPlacement = "InactivityMrec";

    float secsBeforeAd = 30.f;
    // The medium rectangle's object (the canvas's frame holder); inactive until it opens.
    GameObject* Ad = nullptr;
    // The menu's native advert, when there is one.
    Ref<GameObject> NativeAd;
    bool GameEnded = false;
    bool NativeAdIsActiveOnClose = false;

    void OnCloseBtn();
    void OnStepCompleted();
    void OnGameEnd();
    bool IsMrecAvailable() const { return true; }
    void ShowMrecCentered(const char* adPlacement);
    bool IsOpen() const;
    // Where the rectangle's centre is on screen (set by ShowMrecCentered).
    Vector2 MrecScreenPoint() const { return m_MrecScreenPoint; }

    void Start() override;
    void Update() override;
    void OnDestroySpecific() override;

    // The rectangle's canvas and this component in the scene being built,
    // with the menu's native-advert frame handed to the menu flow.
    static MiddleRectAd* Create();
    static void RegisterGallery();

private:
    bool m_Listening = false;
    Vector2 m_MrecScreenPoint;
};
