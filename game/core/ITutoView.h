// What the tutorial hint's view offers the game core. The screen that draws
// the hint implements it; TutoManager finds it in the scene.
#pragma once

class ITutoView {
public:
    virtual ~ITutoView() = default;
    virtual void Show() = 0;
    virtual void StopTuto() = 0;
};
