// The tutorial hint's switch. The main menu decides when the hint shows; it
// always goes away once play has begun.
#pragma once
#include "engine/core/Object.h"
#include "game/core/ITutoView.h"
#include "game/foundation/SingletonMB.h"

class TutoManager : public SingletonMB<TutoManager> {
public:
    void StartTuto();
    void StopTuto();

    void Awake() override;

private:
    ITutoView* View() const;

    Ref<Component> m_TutoViewObject;
    ITutoView* m_TutoView = nullptr;
};
