// The coin total of the coin features, on the HUD: a number that pops when
// it changes. A value that arrives while a pop runs changes only the number.
#pragma once
#include "engine/core/Math.h"
#include "game/core/ICoinCounterView.h"
#include "game/ui/View.h"

class Text;

class CurrencyView : public View<CurrencyView>, public ICoinCounterView {
public:
    static constexpr float kPopDuration = 0.1f;

    Vector3 _scale = Vector3::one();
    Transform* _root = nullptr;
    Text* _value = nullptr;

    void Awake() override;
    void Show() override { View<CurrencyView>::Show(); }
    void Hide() override { View<CurrencyView>::Hide(); }
    void Initialize(int value) override { UpdateValue(value, false); }
    void UpdateValue(int value) override { UpdateValue(value, true); }
    void UpdateValue(int value, bool animate);

    // The counter's pill under `parent` (the HUD's top row), hidden.
    static CurrencyView* Create(Transform* parent);

};
