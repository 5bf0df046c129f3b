// The camera director: follows the level down step by step and frames the
// final bucket (or the pachinko field) at the end.
//
// The rig, built by CreateRig:
//
//   CameraRig     AnimCamera, ShakeCam; moved up and down the level
//     N1          a node the end screens may nudge (UpdateFinalHeight)
//       Shake     ShakeCam's N_Shake: wobbles while a shake runs
//         Main Camera   the Camera and its LevelCameraFit, which only moves
//                       it along z so the level's width stays in view
//
// Every move is on the rig's y; x stays on the level's centre line.
#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/foundation/SingletonMB.h"

class Camera;
class GameManager;
class GameObject;
class LevelStep;
class Transform;

class AnimCamera : public SingletonMB<AnimCamera> {
public:
    // The camera looks at a point this far below the centre of the current
    // step: the held cup at the top and the receiving cup at the bottom both show.
    static constexpr float kStepOffset = -5.f;
    static constexpr float kStepMoveDelay = 0.5f;
    static constexpr float kStepMoveDuration = 1.f;
    // Above the final bucket's mouth: its count, stars and floor show.
    static constexpr float kFinalBucketOffset = 7.f;
    static constexpr float kFinalBucketDuration = 3.f;
    static constexpr float kPachinkoOffset = 3.f;
    static constexpr float kPachinkoDuration = 2.f;
    static constexpr float kFinalHeightOffset = -0.8f;
    static constexpr float kFinalHeightDuration = 0.5f;

    GameManager* m_GameManager = nullptr;
    ::Camera* Camera = nullptr;
    Transform* N1 = nullptr;
    float m_SpeedAnimation = 0.25f;  // kept with the rig; no move reads it
    bool m_AlreadyInfinalPosition = false;

    // The rig over step 0, before the first balls fall.
    void SetFirstPosition();
    // Follows each new step after the first (GameManager::OnNextStep).
    void OnNextStep();
    // The first of the two final moves wins; the other is then ignored.
    void LookAtFinalBucket(const Vector3& m_PositionGoal);
    void MoveToPachinko(const Vector3& m_PositionGoal);
    void UpdateFinalHeight(float m_PosYGoal);

    // Where the rig rests while step `levelStep` is played.
    static float StepHeight(const LevelStep& levelStep);

    void Awake() override;

    // The game scene's camera rig ("CameraRig", its camera "Main Camera",
    // tagged "MainCamera"), framing a level `levelWidth` wide.
    static GameObject* CreateRig(float levelWidth, float widthMargin, float minHalfHeight);

private:
    void MoveTo(float y, float duration, Ease ease, float delay = 0.f);
};
