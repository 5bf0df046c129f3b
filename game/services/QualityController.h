// Scene singleton that maps the engine's graphics quality level to a
// gameplay tier (QualityConfig): how many balls, how fast, how big.
//
// Level 0 or 1 plays the low tier, 2 the middle one, 3 and above the high
// one, always from the Android table (the iOS table is kept alongside).
// Objects take their tier when they are created, so a later change of the
// engine level reaches the next level's objects, not the ones in play.
#pragma once
#include "game/foundation/SingletonMB.h"
#include "game/services/QualityConfig.h"

class QualityController : public SingletonMB<QualityController> {
public:
    OsQualityConfig m_AndroidConfig;
    OsQualityConfig m_IOSConfig;

    // The tier for the engine's current quality level (null when the
    // quality data did not load).
    const ::QualityConfig* QualityConfig() const;

    // The tier of `table` for engine level `level`.
    static const ::QualityConfig* ForLevel(const OsQualityConfig& table, int level);
    // The tier every consumer takes: from the scene's controller when there
    // is one, else straight from the quality data, so that objects built
    // without a controller (tools, tests) get the same answer.
    static const ::QualityConfig* Active();

    // Fills both tables from assets/quality.json (when a scene has not set them).
    void Awake() override;
};
