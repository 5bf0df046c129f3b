// One object the level generator built, as plain data: what it is, which
// step it belongs to, where it was placed and the sizes it was given. The
// generator keeps one entry per object in build order (LevelInfo::BuiltObjects),
// so a level can be listed, compared between two runs of the same seed, or
// checked by a test without walking the scene.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameObject;

enum class LevelObjectKind {
    Step,              // a step's root; Position (0, top of the step), Size (width, height)
    Wall,              // a side wall; Position at its foot, Size its (x, y) scale
    Glisiere,          // a funnel slide from Position to End
    BallBucket,        // an intermediate cup; Size (cup width, cup height)
    FinalBallBucket,   // the final bucket (normal or pachinko ending); Size as a cup
    BallShrinker,
    DestroyLostBall,
    PitStop,
    Fond,              // the background panel; Position at the middle of its foot, Size (width, height)
    PatternWall,       // a thin wall segment from Position to End, Size.x its thickness
    Multiplicator,     // Size (width, height) given to Init; Number, Mystery
    Substractor,       // Size, Number, Mystery
    MultiplicatorOscillate,
    SubstractorOscillate,
    MultiplicatorMovable,
    Bumper,            // Size, Mystery; throws to x in [-0.4 W, 0.4 W], y in [Target.x, Target.y]
    BreakableWall,     // Size (width, thickness); Number = ball goal; HasReward
    PatchinkoPole,     // a pin; Size its (x, y) scale
    SpinningBlades,    // Size (blade width, thickness)
    Teleporter,        // Size of its slot; Linked = index of its partner in the list
};

// The kind's name as listings print it ("Multiplicator", "PatternWall", ...).
const char* LevelObjectKindName(LevelObjectKind kind);

struct LevelBuiltObject {
    LevelObjectKind Kind = LevelObjectKind::Step;
    int Step = -1;             // index of its step; -1 for the level's own (the background)
    Vector3 Position;          // world position it was placed at
    Vector2 Size;              // the sizes passed to its Init (see the kinds above)
    bool IsSegment = false;    // walls and slides drawn from Position to End
    Vector3 End;
    bool HasNumber = false;    // numbered gates and breakable walls
    int Number = 0;            // the gate's number once built, or the wall's ball goal
    bool Mystery = false;      // a hidden obstacle
    bool HasReward = false;    // a breakable wall that carries a prize
    std::string Prize;         // breakable walls: the prize drawn, "stars" or "item"; "" for none
    bool Deletable = false;    // a gate the generator gave a delete switch
    Vector2 Target;            // bumpers: the height range of the throw
    int Linked = -1;           // teleporters: the partner's index in the list
    int Lines = 0;             // steps: lines of gates drawn for the step's band
    int Columns = 0;           // steps: columns drawn for it
    Ref<GameObject> Object;    // the object itself while it lives
};
