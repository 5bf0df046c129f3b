// The tutorial hint while the menu is up: a finger under the held cup that
// swings from side to side, as the drag that aims the pour. It lets every
// touch through to the play area below.
#pragma once
#include "game/core/ITutoView.h"
#include "game/ui/View.h"

class TutoView : public View<TutoView>, public ITutoView {
public:
    static constexpr const char* kCanvasName = "TutoView";
    static constexpr float kSwing = 160.f;

    Transform* m_Hand = nullptr;

    void Show() override;
    void Hide() override { View<TutoView>::Hide(); }
    void StopTuto() override { Hide(); }

    static TutoView* Create();
    static void RegisterGallery();
};
