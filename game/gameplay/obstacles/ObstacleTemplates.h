// The templates of the obstacles, registered by name (the names the level
// catalogue's LevelPrefabConfig uses):
//
//   "Multiplicator"           multiplier gate: its pivot is the gate's centre,
//                             its look is stretched to the slot by Init
//   "MultiplicatorOscillate"  the same gate with its Oscillate companion
//   "Substractor"             subtractor gate
//   "SubstractorOscillate"    the same with its Oscillate companion
//   "Bumper"                  a bumper pad across its slot
//   "Teleporter"              one of a pair of linked portals
//   "SpinningBlades"          a blade hung at its right end (Init sizes it)
//   "PatchinkoPole"           a pachinko pin: a unit circle, scaled to its width
//   "BreakableWall"           a breakable wall (Init sizes it)
//   "PatternWall"             a thin wall segment with round caps
//   "BallShrinker"            the shrinking zone above a cup
//   "DestroyLostBall"         the lost-ball catcher under a cup
//   "MultiplierBucket"        a slot of the pachinko field, one unit wide and
//                             one high above its pivot (scale it to the slot)
//   "MultiplicatorMovable"    a multiplier gate the player slides (Movable)
//   "PitStop"                 the pit stop's pipe by the right wall
// The fixed gates also carry a delete switch (Deletable), and the fixed
// multiplier gate a pit-stop bar, both hidden until used.
//
// Gates, bumpers, teleporters and the breakable wall's counting zone are
// triggers on the "Obstacle" layer, and so are the blades (solid, but the
// layer does not collide with itself, so blades pass each other); thin
// walls, pins and breakable-wall segments are solid on "Wall".
#pragma once

class ObstacleTemplates {
public:
    static constexpr const char* MultiplicatorName = "Multiplicator";
    static constexpr const char* MultiplicatorOscillateName = "MultiplicatorOscillate";
    static constexpr const char* SubstractorName = "Substractor";
    static constexpr const char* SubstractorOscillateName = "SubstractorOscillate";
    static constexpr const char* BumperName = "Bumper";
    static constexpr const char* TeleporterName = "Teleporter";
    static constexpr const char* SpinningBladesName = "SpinningBlades";
    static constexpr const char* PatchinkoPoleName = "PatchinkoPole";
    static constexpr const char* BreakableWallName = "BreakableWall";
    static constexpr const char* PatternWallName = "PatternWall";
    static constexpr const char* BallShrinkerName = "BallShrinker";
    static constexpr const char* DestroyLostBallName = "DestroyLostBall";
    static constexpr const char* MultiplierBucketName = "MultiplierBucket";
    static constexpr const char* MultiplicatorMovableName = "MultiplicatorMovable";

    // (Re)registers every template above. Call it before a level is built
    // (the level manager looks templates up by name when it builds one).
    static void Register();
};
