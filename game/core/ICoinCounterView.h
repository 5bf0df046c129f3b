// What the on-screen coin counter offers the game core. The HUD's counter
// implements it; CurrencyManager finds it in the scene.
#pragma once

class ICoinCounterView {
public:
    virtual ~ICoinCounterView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Sets the number without animation.
    virtual void Initialize(int value) = 0;
    // Sets the number with a short pop.
    virtual void UpdateValue(int value) = 0;
};
