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
//   "CoinBall"         the ball of the coin bonus levels: a gold coin
//   "Ball:<skin ID>"   a ball dressed in a ball skin (made on first use)
//   "Fx.StarCompleted", "Fx.Win", "Fx.BucketExplosion"
//                      the final bucket's bursts of particles: a star
//                      completed, the level won, the bucket bursting; each
//                      removes itself (DestroyMe) once its particles are gone
//
// The shapes' proportions are the records below; the cup and bucket sizes
// themselves come from the level catalogue, the ball size from the quality tier.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

class Prefab;
struct Item;

struct BallTemplateConfig {
    // Balls fall twice as fast as plain gravity would have them: a step takes
    // under two seconds to cross and a stream of balls spreads apart.
    float GravityScale = 2.f;
    float Friction = 0.05f;
    float Bounciness = 0.25f;
    // A short streak behind a fast ball, in its own colour: at most
    // TrailLength ball diameters long, TrailWidth of a diameter wide at the
    // ball, narrowing and fading to nothing.
    float TrailTime = 0.15f;
    float TrailLength = 2.f;
    float TrailWidth = 0.5f;
    float TrailAlpha = 0.45f;
    uint32_t Color = 0xF7F7FF;
    uint32_t CoinColor = 0xFFC83D;
    // The fever look: a hot trail and a warm tint over the ball's colour.
    uint32_t FeverTrailColor = 0xFF9E2C;
    uint32_t FeverTint = 0xFFC48A;
    // Looks picked at random for every new ball of a skin that allows it.
    std::vector<uint32_t> RuntimeColors{0xFF595E, 0xFFCA3A, 0x8AC926, 0x1982C4, 0x6A4C93, 0xF15BB5};
    std::vector<uint32_t> SpecialColors{0xFFD700, 0xC0C0C0, 0x00F5D4, 0xFF006E};
};

struct CupTemplateConfig {
    float WallThickness = 0.06f;  // of the unit cup (the cup's width scales it)
    float Friction = 0.2f;
    float PourOutHeight = 0.3f;   // above the rim, of the unit cup: where poured balls leave
    float AimLineLength = 14.f;   // world units
    float CountHeight = -1.5f;    // world units below the rim where the count shows
    uint32_t Color = 0xFF9F1C;
    // The hand that holds the cup: beside the rim, turning with the cup.
    Vector2 HandOffset{-1.9f, -0.7f};
    float HandSize = 1.25f;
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
    float SlotHeight = 1.5f;        // the multiplier slots under the pins, world units
    float PinWallGap = 1.1f;        // least room between a pin and a side wall of the field (a ball passes)
    uint32_t Color = 0x2EC4B6;
    uint32_t StarColor = 0xFFD23F;
};

class GameplayTemplates {
public:
    static constexpr const char* BallName = "Ball";
    static constexpr const char* BallBucketName = "BallBucket";
    static constexpr const char* FinalBallBucketName = "FinalBallBucket";
    static constexpr const char* PachinkoEndingName = "PachinkoEnding";
    static constexpr const char* CoinBallName = "CoinBall";
    // The burst's pieces, under "Fx.BucketExplosion" (the bucket colours them).
    static constexpr const char* FxPiecesName = "Pieces";
    static constexpr const char* FxStarCompletedName = "Fx.StarCompleted";
    static constexpr const char* FxWinName = "Fx.Win";
    static constexpr const char* FxBucketExplosionName = "Fx.BucketExplosion";
    static constexpr const char* FxFeverName = "Fx.Fever";

    static inline BallTemplateConfig Ball;
    static inline CupTemplateConfig Cup;
    static inline FinalBucketTemplateConfig FinalBucket;

    // (Re)registers the four templates with the records above. Call it before
    // a scene that uses them loads: registering again replaces the templates.
    static void Register();

    // The ball template dressed in a ball skin (registered on first use and
    // kept, so pools built from it stay valid); the plain ball without a skin.
    static const Prefab* BallFor(const Item* skin);
    // A skin's own material (one per skin, shared by everything wearing it).
    static const MaterialPtr& SkinMaterial(const Item* skin);
    // The random looks of skins that allow them (BallMaterials, SpecialBallMaterials).
    static const std::vector<MaterialPtr>& RuntimeBallMaterials();
    static const std::vector<MaterialPtr>& SpecialBallMaterials();

    static const MaterialPtr& BallMaterial();
    static const MaterialPtr& CoinBallMaterial();
    static const MaterialPtr& CupMaterial();
    static const MaterialPtr& FinalBucketMaterial();
};
