// The part of a multiplier gate that the player slides sideways before the
// step's pour: two rails move with the gate, a dotted guide line shows how
// far it can go, and a handle under it shows that it can be dragged. While
// an advert is needed, a video badge sits on it and the first drag asks for
// the advert instead of moving it. The gate freezes for good when its step's
// pour begins.
//
// Movable only while the interactive obstacles are on for this player, and
// then either without an advert (UseAdForMovable off) or with one that can
// be shown now; otherwise its controls stay hidden and the gate is fixed.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/gameplay/obstacles/ObstacleHooks.h"

class GameObject;
class Prefab;
class PointerSlider;

class Movable : public Component, public IMovableObstacle {
public:
    static constexpr float kGateWidth = 4.f;  // the sliding gates' width (the rails are Oscillate's)
    static constexpr float kGuideLineZ = 0.5f;

    int m_Step = -1;
    bool m_CanBeMoved = true;
    float m_posXMax = 0.f;
    const Prefab* m_patternWall = nullptr;  // rails ("PatternWall" when null)
    const Prefab* m_dotLine = nullptr;      // guide line template
    PointerSlider* m_pointerSlider = nullptr;
    GameObject* UIHandle = nullptr;
    GameObject* RVIcon = nullptr;
    GameObject* NoStartToucheArea = nullptr;
    GameObject* ToucheArea = nullptr;
    Ref<GameObject> m_dotLineInstance;  // the spawned guide line (no parent: it stays put)
    std::vector<GameObject*> m_Rails;
    bool UseAd = false;
    bool IsAdPlaying = false;

    // IMovableObstacle: the gate becomes 4 wide and may travel to +-_posMax.
    void Init(Vector2& _size, float _posMax) override;
    void SetStep(int step) { m_Step = step; }
    void OnTranslated(const Vector3& translation);
    // Asks for the advert; when none can be shown the gate stays locked and
    // a later drag may try again.
    void PlayAd();
    void Done();
    void UnlockAd(int step);
    void OnDisableDynamicObstacle(int step);

    // Whether the player can drag it now (controls shown, not frozen).
    bool IsInteractive() const { return m_Interactive && m_CanBeMoved; }

    void Start() override;
    void OnDestroy() override;

private:
    void ShowControls(bool show);
    // Sizes the touch canvas to the gate once its height is known.
    void FitControls(const Vector2& size);
    bool m_Interactive = false;
};
