/*
 * Converts between Unix seconds and tick-based date codes, and measures the device's offset from
 * UTC. Encoding clamps its input and cannot fail, while decoding refuses bad codes and leaves the
 * output untouched.
 */
#include "game/retention/TimeController.h"

#include <charconv>
#include <ctime>

#include "engine/core/GameObject.h"

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// The last tick of 9999-12-31.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr uint64_t kLocalBit = 0x8000'0000'0000'0000ull;
constexpr uint64_t kUtcBit = 0x4000'0000'0000'0000ull;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
// Unix seconds of 0001-01-01 and of the start of 10000-01-01.
constexpr int64_t kMinUnix = -kUnixEpochTicks / kTicksPerSecond;
constexpr int64_t kMaxUnix = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
}  // namespace

void TimeController::Awake() { DontDestroyOnLoad(gameObject()); }

TimeController::LocalTime TimeController::GetCurrentLocalTime() {
    LocalTime now{DateTime::Now(), 0};
    // The local calendar fields read as if they were UTC, less the instant.
    std::tm fields{};
    fields.tm_year = now.time.year - 1900;
    fields.tm_mon = now.time.month - 1;
    fields.tm_mday = now.time.day;
    fields.tm_hour = now.time.hour;
    fields.tm_min = now.time.minute;
    fields.tm_sec = now.time.second;
    // timegm reads the local fields as UTC, so 13:00 local at 12:00 UTC gives 3600.
    now.utcOffsetSeconds = static_cast<int64_t>(timegm(&fields)) - now.time.unixSeconds;
    return now;
}

int64_t TimeController::ToDateCode(int64_t unixSeconds) {
    // Clamping comes before the multiplication, so the product cannot overflow and the ticks stay
    // below the two zone bits.
    if (unixSeconds < kMinUnix) unixSeconds = kMinUnix;
    if (unixSeconds > kMaxUnix) unixSeconds = kMaxUnix;
    const auto ticks = static_cast<uint64_t>(unixSeconds * kTicksPerSecond + kUnixEpochTicks);
    // Second 0 has 621355968000000000 ticks; with the top bit set, the code reads
    // -8602016068854775808.
    return static_cast<int64_t>(ticks | kLocalBit);
}

bool TimeController::FromDateCode(int64_t code, int64_t& unixSeconds) {
    const auto bits = static_cast<uint64_t>(code);
    if ((bits & (kLocalBit | kUtcBit)) == 0) return false;
    // Both zone bits are dropped, so local and UTC codes with equal ticks decode to the same
    // instant.
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if (ticks > kMaxTicks) return false;
    // One tick before 1970 gives -1, which division truncates to 0 and the correction turns into
    // second -1.
    const int64_t sinceEpoch = ticks - kUnixEpochTicks;
    // Whole seconds, rounded down also before 1970.
    unixSeconds = sinceEpoch / kTicksPerSecond - (sinceEpoch % kTicksPerSecond < 0 ? 1 : 0);
    return true;
}

std::string TimeController::ToDateCodeText(int64_t unixSeconds) { return std::to_string(ToDateCode(unixSeconds)); }

bool TimeController::FromDateCodeText(const std::string& text, int64_t& unixSeconds, std::string& why) {
    int64_t code = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, code);
    // from_chars stops at the first character that is not a digit, so "12a" is caught by ptr !=
    // end.
    if (text.empty() || ec != std::errc() || ptr != end) {
        why = "is not a whole decimal number";
        return false;
    }
    if (!FromDateCode(code, unixSeconds)) {
        why = "is not a date code (a UTC instant in 100 ns ticks with a zone bit)";
        return false;
    }
    return true;
}
