// Base of every gate and obstacle a falling ball meets between two cups.
// The level generator instantiates an obstacle's template and calls its
// Init with the slot's width and the obstacle's height; a ball entering the
// obstacle's trigger (a collider tagged "Ball" carrying a Ball) runs
// ActivateObstacle, which each kind overrides.
//
// Init, in this order: keep the level data and the size; the trigger is the
// width less the pattern walls' thickness (it must not reach into the wall
// between two slots); a sliding companion (Oscillate, or the player-movable
// part) is set up and makes the gate 4 wide; both looks are hidden and the
// one of the player's cohort is shown at the gate's size; a mystery gate
// shows its cover.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/gameplay/obstacles/EObstacleFlag.h"
#include "game/level/LevelData.h"

class Ball;
class BoxCollider2D;
class Collider2D;
class GameObject;
class IMovableObstacle;
class ObstacleVisual;
class Oscillate;
class ParticleSystem;
class Prefab;

class Obstacle : public Component {
public:
    EObstacleFlag FlagType = EObstacleFlag::None;
    ObstacleVisual* m_objectVisual = nullptr;       // the classic look
    ObstacleVisual* m_newObstacleVisual = nullptr;  // the look of cohort "AB_ZoningTheme"
    ObstacleVisual* n_usedVisual = nullptr;         // the one chosen in Init
    BoxCollider2D* m_collider = nullptr;            // trigger that detects balls
    const Prefab* m_fxObject = nullptr;             // spawned where a ball hits (optional)
    LevelData m_currentLevelData;                   // copy of the data of the level being built
    bool m_HasLevelData = false;                    // Init was given level data
    Oscillate* m_oscillateComp = nullptr;
    IMovableObstacle* m_movableComp = nullptr;
    Vector2 m_size;
    GameObject* m_mysterieObject = nullptr;  // the cover shown while the number is hidden
    bool m_hideObstacle = false;
    ParticleSystem* m_revealFx = nullptr;  // bursts when a mystery obstacle is revealed

    // `_levelData` may be null (bumpers and teleporters have none); the
    // pattern walls' thickness then comes from the shared level catalogue.
    virtual void Init(float _width, float _height, const LevelData* _levelData, bool _isMystery);
    void Init(float _width, float _height, const LevelData& _levelData, bool _isMystery) {
        Init(_width, _height, &_levelData, _isMystery);
    }

    // Whether the obstacle fits a slot of this width in a level this wide.
    virtual bool EnoughtSpace(float _slotWidth, float _widthLevel) const;
    Vector2 Size() const { return m_size; }

    // What a ball entering the trigger does; nothing in the base.
    virtual void ActivateObstacle(Ball* ball) { (void)ball; }
    // Spawns the hit effect at `position`, when there is one.
    void AnimateObstacle(const Vector3& position);

    // Whether `ball` has already passed this obstacle.
    bool HasHit(const Ball* ball) const;
    // Remembers that `ball` passed this obstacle.
    void AddHit(Ball* ball);

    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // The thickness of the thin walls between slots, taken off the trigger.
    static float PatternWallWidth();
};
