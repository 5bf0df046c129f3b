// The level catalogue of assets/levels.json: the playable list, the special
// list, the single records for the cohort and configuration variants, the
// sizes shared by every level, and the templates the generator uses.
//
// It is checked as a whole when loaded. A missing file, bad JSON, a missing,
// unknown or mistyped field, an empty playable list, a first LevelIndex above
// 1, a range whose Min is above its Max, fewer than 1 step, line or column,
// a number outside its documented range (LevelCatalogue::Ranges, listed in
// docs/RANGES.md) or not finite, an odds value outside 0..1, or an empty value list that a non-zero odds
// value draws from is refused with one error naming file, record and field,
// and no level is built from it.
//
// File layout (every record field is required; see LevelData.h):
//   {
//     "LevelGlobalInfoConfig": {"m_LargeurBucket": 3, "m_HauteurBucket": 3, "m_RadiusBall": 0.75, "m_NbrFirstBalls": 3},
//     "LevelManager": {"m_LargeurBucket": 3, "m_widthPatternWall": 0.5},
//     "LevelTemplates": { sizes of the walls, slides, background and zones },
//     "LevelCamera": {"WidthMargin": 1, "MinHalfHeight": 18},
//     "LevelPrefabConfig": {"m_BucketObject": "BallBucket", ...},   template names
//     "m_allPlayableLevel": [ {record}, ... ],
//     "m_specialLevel": [ {record}, ... ],
//     "m_specialLevel2": {record} or "name of a record above",
//     "m_bonusLevelData": ..., "m_biggerLevelData": ..., "m_levelData": ...
//   }
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/config/ValueRange.h"
#include "game/level/LevelData.h"
#include "game/level/LevelGlobalInfoConfig.h"

// Sizes and colours of the templates the level builds itself (side walls,
// funnel slides, background panel).
struct LevelTemplateSizes {
    float WallThickness = 1.f;        // side walls
    float GlissiereThickness = 0.5f;  // funnel slides
    uint32_t WallColor = 0x3A4A6B;    // 0xRRGGBB, until a theme paints them
    uint32_t FondColor = 0x1E2233;
};

// How the game camera frames a level.
struct LevelCameraConfig {
    float WidthMargin = 1.f;     // world units kept in view beyond each wall
    float MinHalfHeight = 18.f;  // least half height in view
};

class LevelCatalogue {
public:
    LevelGlobalInfoConfig m_LevelGlobalInfoConfig;
    float m_LargeurBucket = 3.f;      // the manager's cup width (bounds of the cup's travel)
    float m_widthPatternWall = 0.5f;  // taken off an obstacle's width for its collider
    LevelTemplateSizes m_Templates;
    LevelCameraConfig m_Camera;
    // Field of LevelPrefabConfig -> registered template name.
    std::map<std::string, std::string> m_PrefabNames;

    std::vector<LevelData> m_allPlayableLevel;
    std::vector<LevelData> m_specialLevel;
    LevelData m_specialLevel2;
    LevelData m_bonusLevelData;
    LevelData m_biggerLevelData;
    LevelData m_levelData;

    // Checked at start, once every template is registered: "" when every
    // template name of LevelPrefabConfig is registered, else one error
    // naming the record, the field and the name (and the game does not
    // start: a template nothing registers would be left out of the level).
    std::string UnregisteredTemplate() const;

    // The range of every number of the file (see the table in the source).
    static const std::vector<ValueRange>& Ranges();

    // Throws std::runtime_error with the one message that names what is wrong.
    static std::unique_ptr<LevelCatalogue> Load(const std::string& path);
    static std::unique_ptr<LevelCatalogue> Parse(const std::string& text, const std::string& fileLabel);

    // The process-wide catalogue, loaded from Path() on first use; null when
    // the file is broken (the error is logged once and kept in LastError()).
    static const LevelCatalogue* Shared();
    static const std::string& LastError();
    static std::string Path();
    static void SetPath(const std::string& path);
    static void ResetShared();
};
