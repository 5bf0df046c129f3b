// The top-players overlay: a dial whose needle swings as the level's score
// grows past the third star, and the number 30 to 99 under it ("TOP 87%").
#pragma once
#include "engine/core/Math.h"
#include "game/foundation/SingletonMB.h"

class CanvasGroup;
class Text;
class Transform;

class InTheTopView : public SingletonMB<InTheTopView> {
public:
    static constexpr const char* kCanvasName = "InTheTopView";

    CanvasGroup* m_Group = nullptr;
    GameObject* m_JaugeObject = nullptr;
    Vector2 m_RotationMinMax{75.f, -75.f};  // needle angle at the gauge's minimum (x) and maximum (y)
    Transform* m_FlecheTransform = nullptr;
    Text* m_Text = nullptr;

    void Show();
    void Hide();
    void UpdateJauge(float coef);
    bool IsShown() const;
    // The number shown for a gauge value: 30 to 99, halves to even.
    static int NumberFor(float coef);
    // The needle's share of its range for a gauge value: 0.4 to 1.
    static float NeedleShareFor(float coef);

    // The overlay's canvas in the scene being built, hidden.
    static InTheTopView* Create();
};
