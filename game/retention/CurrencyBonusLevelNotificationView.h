// The banner that slides in from the top of the screen to announce the next
// coin bonus level ("2 levels until bonus"), stays 2 s, and slides out.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

class Canvas;
class Text;
class Transform;

class CurrencyBonusLevelNotificationView : public Component {
public:
    Ref<Canvas> _canvas;           // its own canvas, taken when created
    Sequence _sequence;            // the running animation
    Vector3 _defaultPosition;      // where _root rests hidden (taken when created)
    Ref<Transform> _root;          // the moving banner
    Ref<Transform> _anchor;        // where the banner shows
    Ref<Text> _text;

    void Awake() override;

    // Slides the banner in after 0.5 s, holds it 2 s, then hides it.
    void Show(int levelsLeft);
    // Slides it back out, then switches the canvas off.
    void Hide();
    // Stops the animation where it is (nothing is completed).
    void StopAnimation();

    // "1 level until bonus", "3 levels until bonus".
    static std::string NotificationText(int levelsLeft);

    // The banner's UI in the current scene: a canvas with the view, the
    // banner above the top edge and its anchor below it.
    static CurrencyBonusLevelNotificationView* Create();
};
