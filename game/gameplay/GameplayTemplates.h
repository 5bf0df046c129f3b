// The templates of the level run's own objects, registered by name:
//
//   "Ball"             a pooled ball: dynamic body, circle collider of radius
//                      0.5 (local units; the pool scales the ball to the
//                      tier's BallRadius), a lit sphere and a trail
//   "BallBucket"       a cup: kinematic body; its rim's centre is the pivot,
//                      the sized part spans one unit down from it (Init
//                      scales it to the cup's width and height), the pour
//                      leaves over the rim
//   "FinalBallBucket"  the final bucket of a normal ending: a mouth one unit
//                      wide at the pivot (Init scales it), widening below
//                      into a tank with a floor that lowers as it fills
//   "PachinkoEnding"   the same bucket whose floor opens onto a pin field
//
// The shapes' proportions are the records below; the cup and bucket sizes
// themselves come from the level catalogue, the ball size from the quality tier.
#pragma once
#include "engine/core/Math.h"
#include "engine/render/Material.h"

struct BallTemplateConfig {
    // Balls fall twice as fast as plain gravity would have them: a step takes
    // under two seconds to cross and a stream of balls spreads apart.
    float GravityScale = 2.f;
    float Friction = 0.05f;
    float Bounciness = 0.25f;
    float TrailTime = 0.25f;
    float TrailWidth = 0.5f;
    uint32_t Color = 0xF7F7FF;
};

struct CupTemplateConfig {
    float WallThickness = 0.06f;  // of the unit cup (the cup's width scales it)
    float Friction = 0.2f;
    float PourOutHeight = 0.3f;   // above the rim, of the unit cup: where poured balls leave
    float AimLineLength = 14.f;   // world units
    float CountHeight = -1.5f;    // world units below the rim where the count shows
    uint32_t Color = 0xFF9F1C;
};

struct FinalBucketTemplateConfig {
    float TankHalfWidth = 2.3f;     // of the unit mouth: the tank below widens to this
    float WallThickness = 0.06f;
    float m_HauteurStepMax = 3.f;   // floor travel, bucket heights
    float SteepAngle = 12.f;        // degrees of each half of the steep floor
    // Pin field of the pachinko ending, in world units below the deepest floor.
    int PinRows = 8;
    float PinSpacing = 1.7f;
    float PinRadius = 0.22f;
    float FieldGap = 2.f;           // between the deepest floor and the first row of pins
    uint32_t Color = 0x2EC4B6;
    uint32_t StarColor = 0xFFD23F;
};

class GameplayTemplates {
public:
    static constexpr const char* BallName = "Ball";
    static constexpr const char* BallBucketName = "BallBucket";
    static constexpr const char* FinalBallBucketName = "FinalBallBucket";
    static constexpr const char* PachinkoEndingName = "PachinkoEnding";

    static inline BallTemplateConfig Ball;
    static inline CupTemplateConfig Cup;
    static inline FinalBucketTemplateConfig FinalBucket;

    // (Re)registers the four templates with the records above. Call it before
    // a scene that uses them loads: registering again replaces the templates.
    static void Register();

    static const MaterialPtr& BallMaterial();
    static const MaterialPtr& CupMaterial();
    static const MaterialPtr& FinalBucketMaterial();
};
