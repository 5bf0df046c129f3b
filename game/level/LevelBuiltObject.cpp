/*
 * Maps each kind of built object to the fixed text that listings print, by way of one switch over
 * the enumerators.
 */
#include "game/level/LevelBuiltObject.h"

const char* LevelObjectKindName(LevelObjectKind kind) {
    // With no default case, a compiler that warns about unhandled enumerators points here when a
    // kind is added without a name.
    switch (kind) {
        case LevelObjectKind::Step: return "Step";
        case LevelObjectKind::Wall: return "Wall";
        case LevelObjectKind::Glisiere: return "Glisiere";
        case LevelObjectKind::BallBucket: return "BallBucket";
        case LevelObjectKind::FinalBallBucket: return "FinalBallBucket";
        case LevelObjectKind::BallShrinker: return "BallShrinker";
        case LevelObjectKind::DestroyLostBall: return "DestroyLostBall";
        case LevelObjectKind::PitStop: return "PitStop";
        case LevelObjectKind::Fond: return "Fond";
        case LevelObjectKind::PatternWall: return "PatternWall";
        case LevelObjectKind::Multiplicator: return "Multiplicator";
        case LevelObjectKind::Substractor: return "Substractor";
        case LevelObjectKind::MultiplicatorOscillate: return "MultiplicatorOscillate";
        case LevelObjectKind::SubstractorOscillate: return "SubstractorOscillate";
        case LevelObjectKind::MultiplicatorMovable: return "MultiplicatorMovable";
        case LevelObjectKind::Bumper: return "Bumper";
        case LevelObjectKind::BreakableWall: return "BreakableWall";
        case LevelObjectKind::PatchinkoPole: return "PatchinkoPole";
        case LevelObjectKind::SpinningBlades: return "SpinningBlades";
        case LevelObjectKind::Teleporter: return "Teleporter";
    }
    // Reached only by a value that matches no enumerator, such as a stray integer cast to the
    // type, so callers get a printable literal and never null.
    return "?";
}
