// The fever ending's gauge (the fever itself drives it): shown while the
// fever can be reached, filled by how near it is, coloured from cold to hot
// along the way, and it pops when the fever starts.
#pragma once
#include "engine/core/Math.h"
#include "game/foundation/SingletonMB.h"

class CanvasGroup;
class Image;
class Transform;

class FeverEndingView : public SingletonMB<FeverEndingView> {
public:
    Transform* m_JaugeTransform = nullptr;
    Image* m_SpriteJauge = nullptr;
    float m_FillMax = 1.f;
    // The gauge's colour over 0..1: from the theme's "FeverGauge" bottom colour to its top one.
    Color m_JaugeColorLow = Color::white();
    Color m_JaugeColorHigh = Color::white();
    CanvasGroup* m_Group = nullptr;

    void Awake() override;
    void Show();
    void Hide();
    void UpdateJauge(float coef);
    void FeverOn();
    Color JaugeColor(float coef) const;

    static FeverEndingView* Create();
    static void RegisterGallery();
};
