/*
 * Maps the engine's graphics level to a gameplay tier, looked up afresh at each call. Awake fills
 * the tables that a scene left open from the shared data, and Active() serves callers even when no
 * controller exists.
 */
#include "game/services/QualityController.h"

#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "game/services/QualityAssets.h"

const QualityConfig* QualityController::ForLevel(const OsQualityConfig& table, int level) {
    // Levels 0 and 1 give Low, 2 gives Mid, 3 and above give High.
    if (level <= 1) return table.m_Quality_Low;
    if (level == 2) return table.m_Quality_Mid;
    return table.m_Quality_High;
}

const QualityConfig* QualityController::QualityConfig() const {
    return ForLevel(m_AndroidConfig, QualitySettings::GetQualityLevel());
}

const QualityConfig* QualityController::Active() {
    // A controller's own table comes first; an empty slot falls through to the shared data.
    if (QualityController* c = FindObjectOfType<QualityController>())
        if (const ::QualityConfig* q = c->QualityConfig()) return q;
    const QualityAssets* assets = QualityAssets::Shared();
    return assets ? ForLevel(assets->m_AndroidConfig, QualitySettings::GetQualityLevel()) : nullptr;
}

void QualityController::Awake() {
    const QualityAssets* assets = QualityAssets::Shared();
    if (!assets) return;  // the error was logged when the file was read
    // The High slot alone tells whether a table was set, so a table with it filled is kept whole.
    if (!m_AndroidConfig.m_Quality_High) m_AndroidConfig = assets->m_AndroidConfig;
    if (!m_IOSConfig.m_Quality_High) m_IOSConfig = assets->m_IOSConfig;
}
