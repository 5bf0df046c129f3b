// A breakable wall across one column slot: a chain of segments that sags as
// balls land on it and bursts when its ball goal is reached, letting the
// balls through. The goal shows on the wall and follows its lowest point.
//
// The trigger above the wall (3 high) counts every entry, a ball that comes
// back in included; m_Charge = entries / goal drives the sag through
// m_CurveWall (0 at both ends, negative between them) up to
// m_AmplitudeYMax = 0.2 x width. At the goal each segment flies off, turns,
// shrinks and is destroyed after 1 s.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BoxCollider2D;
class BreakableWallPart;
class Collider2D;
class GameObject;
class Prefab;
class Text;
class Transform;
struct Item;

enum class BreakableReward { Stars = 0, Item = 1 };

class BreakableWall : public Component {
public:
    static constexpr float kTriggerHeight = 3.f;
    static constexpr float kChargeDuration = 0.5f;

    // Authored parts.
    const Prefab* m_WallPartObject = nullptr;  // segment template (a BreakableWallPart)
    std::function<float(float)> m_CurveWall;  // sag profile over [0, 1]
    Text* m_TextGoal = nullptr;
    BoxCollider2D* m_BoxCollider = nullptr;   // the ball-counting trigger
    GameObject* BubbleArea = nullptr;         // the prize bubble of a reward wall
    GameObject* StarObject = nullptr;         // the three-star prize display
    GameObject* CoinObject = nullptr;         // a coin prize display (no coin prize is drawn)
    Transform* CupParent = nullptr;           // where a cup skin prize shows
    Transform* BallParent = nullptr;          // where any other skin prize shows
    const Prefab* CollectFX = nullptr;        // the prize collection effect

    // Set by Init.
    int m_Goal = 0;
    float m_Largeur = 0.f;
    float m_Hauteur = 0.f;
    bool HasReward = false;
    int m_NbrPart = 0;
    float m_AmplitudeYMax = 0.f;
    std::vector<BreakableWallPart*> m_WallPartList;
    BreakableReward SelectedReward = BreakableReward::Stars;
    const Item* collectible = nullptr;  // the skin prize (a random locked skin)

    // Running state.
    int m_NbrBallsOnIt = 0;
    float m_Charge = 0.f;
    float m_HauteurMin = 0.f;
    bool m_IsExplosed = false;
    bool RewardAlreadyInitiated = false;

    // `Goal` balls to burst, `Largeur` wide, segments `Hauteur` thick.
    void Init(int Goal, float Largeur, float Hauteur, bool hasReward);
    void ReceiveBall();
    void UpdateCharge(float ChargeGoal);
    void UpdateWallDeformation();
    void UpdateWallPartSizeDirection();
    void UpdateTextGoal();
    void Explose();

    // The prize for a draw r in [0, s + t] with weights s (stars) and t
    // (skin): stars below s, else the skin; a draw of exactly s + t counts
    // as the last prize that has a weight. None when both weights are 0.
    static std::optional<BreakableReward> DrawReward(float s, float t, float r);
    // Whether a skin prize could be claimed now: an advert of a kind the
    // mystery prize record allows is available.
    static bool SkinPrizeClaimable();

    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // The default sag profile: -sin(pi t).
    static float DefaultCurve(float t);

private:
    void SetUpReward();
    void ShowSkin();
};
