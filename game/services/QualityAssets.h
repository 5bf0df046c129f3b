// The quality data of assets/quality.json: the gameplay tiers, which tier
// each platform uses at each level, and the device table. Loaded once per
// process and checked as a whole: a missing file, bad JSON, a missing,
// unknown or mistyped field, or a value the game cannot run with (no balls,
// no serving tick) is refused with one error naming file, record and field.
//
// File layout:
//   {
//     "QualityConfig": [ {"name": "Quality_High", "NbBallPerCron": 10, ...}, ... ],
//     "m_AndroidConfig": {"m_Quality_Low": "Quality_Low", "m_Quality_Mid": ..., "m_Quality_High": ...},
//     "m_IOSConfig":     { same form },
//     "DeviceQualityConfig": {"androidLevels": [ {"level": "LOW", "gpuModels": [...], "minMemory": 2048, "minCpuCount": 4}, ... ]}
//   }
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/config/ValueRange.h"
#include "game/services/DeviceQualityConfig.h"
#include "game/services/QualityConfig.h"

class QualityAssets {
public:
    // Every tier of the file, in file order (stable addresses).
    std::vector<std::unique_ptr<QualityConfig>> tiers;
    OsQualityConfig m_AndroidConfig;
    OsQualityConfig m_IOSConfig;
    DeviceQualityConfig deviceQualityConfig;

    const QualityConfig* FindTier(const std::string& name) const;

    // Throws std::runtime_error with the one message that names what is wrong.
    static std::unique_ptr<QualityAssets> Load(const std::string& path);
    // `fileLabel` names the source in error messages.
    // The range of every number of the file (see the table in the source).
    static const std::vector<ValueRange>& Ranges();
    static std::unique_ptr<QualityAssets> Parse(const std::string& text, const std::string& fileLabel);

    // The process-wide data, loaded from `Path()` on first use. Null when the
    // file is broken; the error is logged once and kept in `LastError()`.
    static const QualityAssets* Shared();
    static const std::string& LastError();
    // Where the shared data comes from; tests point it at their own files.
    static std::string Path();
    static void SetPath(const std::string& path);
    // Forgets the shared data so the next Shared() loads again.
    static void ResetShared();
};
