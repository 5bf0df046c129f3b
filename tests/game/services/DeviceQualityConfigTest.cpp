#include <gtest/gtest.h>

#include "game/services/DeviceQualityConfig.h"

namespace {
QualitySetting Row(QualityLevel level, int memory, int cpus, std::vector<std::string> gpus = {}) {
    QualitySetting s;
    s.level = level;
    s.minMemory = memory;
    s.minCpuCount = cpus;
    if (!gpus.empty()) s.gpuModels = gpus;
    return s;
}
}  // namespace

TEST(DeviceQualityConfigTest, HighestMetRowWinsUnlessALowerRowNamesTheGpu) {
    DeviceQualityConfig table;
    // Deliberately out of order: the table is sorted by level first.
    table.androidLevels = {Row(QualityLevel::HIGH, 4096, 8), Row(QualityLevel::LOW, 2048, 4, {"Mali-T720"}),
                           Row(QualityLevel::MEDIUM, 3072, 6, {"Adreno (TM) 506"})};
    struct { const char* gpu; int memory; int cpus; QualityLevel expected; } cases[] = {
        {"Other GPU", 8192, 8, QualityLevel::HIGH},        // meets LOW and HIGH minimums
        {"Mali-T720", 8192, 8, QualityLevel::LOW},         // named by the LOW row first
        {"Adreno (TM) 506", 8192, 8, QualityLevel::MEDIUM},
        {"Adreno (TM) 506", 1024, 2, QualityLevel::MEDIUM},  // a named GPU needs no minimum
        {"Other GPU", 3072, 4, QualityLevel::LOW},         // memory for MEDIUM, processors for LOW only
        {"Other GPU", 1024, 2, QualityLevel::VERY_LOW},    // meets no row
        {"", 1024, 2, QualityLevel::VERY_LOW},
    };
    for (auto& c : cases)
        EXPECT_EQ(table.GetQualityLevel(DeviceInfo{c.gpu, c.memory, c.cpus}), c.expected)
            << c.gpu << " " << c.memory << " " << c.cpus;
    EXPECT_EQ(DeviceQualityConfig{}.GetQualityLevel(DeviceInfo{"x", 99999, 64}), QualityLevel::VERY_LOW);
}
