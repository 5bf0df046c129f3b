/*
 * Measures the machine through the operating system, then walks the device rows in ascending class
 * to turn that measure into a quality level.
 */
#include "game/services/DeviceQualityConfig.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

DeviceInfo DeviceInfo::Current() {
    DeviceInfo d;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    // A failed sysconf gives -1 and leaves 0 MB. The product is widened first: 2097152 pages of
    // 4096 bytes make 8192 MB.
    if (pages > 0 && pageSize > 0)
        d.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    d.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    return d;
}

QualityLevel DeviceQualityConfig::GetQualityLevel(const DeviceInfo& device) const {
    std::vector<QualitySetting> rows = androidLevels;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QualitySetting& a, const QualitySetting& b) { return a.level < b.level; });
    QualityLevel result = QualityLevel::VERY_LOW;
    for (const QualitySetting& row : rows) {
        if (row.gpuModels && std::find(row.gpuModels->begin(), row.gpuModels->end(), device.graphicsDeviceName) !=
                                 row.gpuModels->end())
            return row.level;
        // With 3000 MB and 4 cores, a LOW row of 2048/4 passes and a MEDIUM row of 4096/4 does
        // not, so LOW stands.
        if (device.systemMemorySize >= row.minMemory && device.processorCount >= row.minCpuCount) result = row.level;
    }
    return result;
}
