// Flies a coin picture from a point of the level to a point of the HUD (the
// final slots send their coins to the coin counter with it). Each flight is
// a copy of a hidden template: it travels straight to the goal while its
// picture swings off the line and back, then goes.
#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/foundation/SingletonMB.h"

class Prefab;
class RectTransform;

class AnimGrabCoinView : public SingletonMB<AnimGrabCoinView> {
public:
    // The flying coin's template ("N2" / "Image"), copied under the view's canvas.
    const Prefab* m_SpriteObject = nullptr;
    RectTransform* canvasRectT = nullptr;

    void Awake() override;
    // A timed sequence the caller runs on its own object (game time).
    Routine Fire(std::string imageSprite, Vector2 sizeImage, Vector3 posInitial, Vector3 posGoal, Vector3 curvePos,
                 float timing);

    static AnimGrabCoinView* Create();
};
