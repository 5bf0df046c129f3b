// A cup of the level's chain: it receives falling balls and keeps them as
// counters (physical count and value sum), and, when it is the player's cup,
// pours them back out one new ball at a time.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/gameplay/Bucket.h"
#include "game/shop/ItemType.h"

class Ball;
class GameManager;
class Rigidbody2D;
class BoxCollider2D;
class Collider2D;
class Prefab;

class BallBucket : public Bucket {
public:
    int NbBallInside = 0;  // physical balls received minus balls poured out; may go below 0
    std::vector<Ball*> m_BallInsideList;  // every ball received, in order (only its length is read)
    bool m_IsReceiving = false;
    bool m_IsReceivingExtraBalls = false;
    bool m_IsContener = false;
    GameManager* m_GameManager = nullptr;

    // Parts of the cup (set by the cup template).
    Transform* m_N1 = nullptr;  // body, bounced when a ball lands
    Transform* m_N2 = nullptr;  // pivot that tips the cup
    Transform* m_N3 = nullptr;  // sized part (width, height)
    // The walls and the trigger: sized like m_N3, but not bounced with the
    // body, so that a landing does not move the colliders.
    Transform* m_Walls = nullptr;
    Rigidbody2D* m_Rigidbody = nullptr;
    BoxCollider2D* m_Collider = nullptr;
    std::vector<Collider2D*> m_ColliderList;  // walls, switched off while pouring
    Transform* m_PositionBallOut1 = nullptr;
    Transform* m_PositionBallOut2 = nullptr;
    Transform* m_LigneViseur = nullptr;  // aim line
    GameObject* m_TextNbrBalls = nullptr;
    const Prefab* m_FxBallCollected = nullptr;
    GameObject* m_HandObject = nullptr;
    GameObject* m_modeContent = nullptr;
    GameObject* m_cacheSkin = nullptr;
    GameObject* m_cacheHandSkin = nullptr;

    // The count the cup shows (empty until UpdateTextNbrBalls first runs).
    const std::string& ShownText() const { return m_ShownText; }
    bool TextShown() const { return m_TextShown; }

    void Init(float m_Largeur, float m_HauteurBucket);
    void ReceiveBall(Ball* ball) override;
    void RemoveBall(Ball* ball, int ballCount);
    void RemoveAllBalls();
    void MoveMeTo(float m_PosX);
    void InclineMe(float m_RotZ, float m_Timing);
    void ShowLigneViseur();
    // Letting go stops the aiming: the aim line goes (the pour runs on).
    void HideLigneViseur();
    void DisableAllColliders();
    void MoveMeDown();
    void UpdateTextNbrBalls(int n);
    void LoadSkins(ItemType itemType);
    // The worn cup skin (the default one while the shop is off) under m_modeContent.
    void LoadCupSkin();
    // The worn hand skin (the default one while hand skins are off) under the hand.
    void LoadHandSkin();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::string m_ShownText;
    bool m_TextShown = false;
};
