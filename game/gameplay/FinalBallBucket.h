// The receptacle at the bottom of the last step. It counts every ball that
// reaches it, reports each to the level controller (score, stars, level end),
// shows the count against the first star goal and fills three star gauges,
// lowers its floor as it fills, keeps at most NbBallBucketThreshold balls
// physically inside, bursts when its stars are complete and, in the pachinko
// variant, opens its floor into a pin field once the first goal is reached.
//
// The bucket and its slots receive balls through 2D triggers only (balls are
// 2D bodies); a ball entering the bucket counts once.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/gameplay/Bucket.h"

class AnimCamera;
class Ball;
class Collider2D;
class GameManager;
class Prefab;
struct QualityConfig;
class SwitchThemeByCohort;

class FinalBallBucket : public Bucket {
public:
    // Balls at which the floor reaches its deepest position.
    static constexpr int kFloorFullAt = 50;

    int NbBallInside = 0;
    // Balls kept physically inside, oldest first. A ball can be destroyed
    // while listed (a skin change rebuilds the pool), so the list holds Refs.
    std::vector<Ref<Ball>> m_BallInsideList;
    float m_HauteurBucket = 0.f;
    std::array<GameObject*, 2> m_GlissiereBottom{nullptr, nullptr};  // [0] right, [1] left
    bool m_IsExplosed = false;
    bool IsPachinko = false;
    bool PachinkoStarted = false;

    // Authored parts (set by the bucket templates).
    Transform* m_N1 = nullptr;  // movable floor
    Transform* m_N2 = nullptr;  // second floor node at the deepest position
    Transform* m_NColliders = nullptr;
    Transform* m_NColliderTrigger = nullptr;
    float m_HauteurStepMax = 4.f;
    GameObject* m_TextNbrBalls = nullptr;
    std::array<GameObject*, 3> m_ImageStar{nullptr, nullptr, nullptr};
    GameObject* m_ExtraStar = nullptr;
    GameObject* m_ExtraStarBackground = nullptr;
    GameObject* m_NormalStarBackground = nullptr;
    Color m_ColorStarCompleted = Color::Hex(0xFFD23F);
    GameObject* m_GroupStars = nullptr;
    GameObject* m_CupObject = nullptr;
    GameObject* m_FlatGround = nullptr;
    GameObject* m_SteepGround = nullptr;
    Transform* CenterPosition = nullptr;
    std::vector<GameObject*> _pachinkoAnimations;  // pin-field animators, off until it opens
    const Prefab* m_FxBallCollected = nullptr;
    const Prefab* m_FxWin = nullptr;
    const Prefab* m_FxStarCompleted = nullptr;
    const Prefab* m_FxBucketExplosion = nullptr;
    // Holds the parts authored in world units (the pin field): Init undoes the
    // bucket's scale on it.
    Transform* m_UnscaledRoot = nullptr;

    // What the bucket shows (tests and the presentation read these).
    const std::string& ShownText() const { return m_ShownText; }
    float StarFill(int starId) const { return m_StarFill[static_cast<size_t>(starId - 1)]; }
    bool StarCompleted(int starId) const { return m_StarCompleted[static_cast<size_t>(starId - 1)]; }
    float StarGroupAlpha() const { return m_StarGroupAlpha; }
    float BonusStarFill() const { return m_BonusStarFill; }
    // The floor's current target depth (0 .. m_HauteurStepMax).
    float FloorDepth() const { return m_FloorDepth; }

    void Init(float m_Largeur, float HauteurBucket, const std::array<GameObject*, 2>& GlissiereBottom);
    void ReceiveBall(Ball* ball) override;
    void ForceReceiveBall(Ball* ball, int multiplier);
    void UpdateStarDisplay(int m_StarID, float m_CoefRemplissage);
    void AffichageStarCompleted(int m_StarID);
    void UpdateTextNbrBalls(int NbrToShow);
    void UpdateHauteurStep();
    void UnlockLock();
    void StartPachinkoAnimations();
    void ExploseBucket();
    void FillInBonusStar(float x);
    void ShowStar();

    void Awake() override;
    void Start() override;

private:
    void OnGoalUpdated();
    void OnGameWin();
    void OpenPinField();
    Vector3 FloorPosition() const;

    GameManager* m_GameManager = nullptr;
    AnimCamera* m_AnimCamera = nullptr;
    SwitchThemeByCohort* m_SwitchThemeByCohort = nullptr;
    const QualityConfig* m_QualityConfig = nullptr;
    std::string m_ShownText;
    std::array<float, 3> m_StarFill{0.f, 0.f, 0.f};
    std::array<bool, 3> m_StarCompleted{false, false, false};
    float m_StarGroupAlpha = 0.f;
    float m_BonusStarFill = 0.f;
    float m_FloorDepth = 0.f;
    bool m_UnlockRequested = false;
};
