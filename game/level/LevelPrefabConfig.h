// The object templates the level generator instantiates. Each entry names a
// registered template; an entry the game does not have (yet) is null, and
// the generator then leaves that object out.
#pragma once

class Prefab;

struct LevelPrefabConfig {
    const Prefab* m_substractorPrefab = nullptr;           // subtractor gate
    const Prefab* m_multiplicatorPrefab = nullptr;         // multiplier gate
    const Prefab* m_multiplicatorOscillatePrefab = nullptr;  // sliding multiplier gate
    const Prefab* m_substractorOscillatePrefab = nullptr;  // sliding subtractor gate
    const Prefab* m_bumperPrefab = nullptr;
    const Prefab* m_TeleporterObject = nullptr;
    const Prefab* m_BucketObject = nullptr;       // intermediate cup
    const Prefab* m_FinalBucketObject = nullptr;  // final bucket, normal ending
    const Prefab* m_PachinkoEnding = nullptr;     // final bucket, pachinko ending
    const Prefab* m_LevelStepObject = nullptr;    // step root carrying a LevelStep
    const Prefab* m_BreakableWallObject = nullptr;
    const Prefab* m_PatchinkoPole = nullptr;   // pachinko pin
    const Prefab* m_SpinningBlades = nullptr;
    const Prefab* m_BallShrinkerPrefab = nullptr;
    const Prefab* m_DestroyLostBall = nullptr;  // lost-ball catcher
    const Prefab* m_Fond = nullptr;             // background panel
    const Prefab* m_Wall = nullptr;             // side wall
    const Prefab* m_Glisiere = nullptr;         // funnel slide
    const Prefab* m_PatternWall = nullptr;      // thin wall segment
    const Prefab* m_multiplicatorMovablePrefab = nullptr;  // player-movable multiplier gate
    const Prefab* m_pitStopObject = nullptr;
};
