// The retention features' clock: the device's local date and time with its
// offset from UTC, and the one converter between the game's instants (whole
// Unix seconds) and the date code older stored keys hold.
//
// The date code is a signed 64-bit number: the UTC instant in ticks of
// 100 ns since 0001-01-01 00:00, with the top bit set to say "a local time",
// so its decimal text is negative ("-8584592581854775808" and the like).
// A code with the next bit set instead marks a UTC time and decodes too;
// one with neither bit says nothing about its zone and is refused.
//
// A scene singleton that survives scene loads once made; its static calls
// need no instance.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "game/foundation/SingletonMB.h"

class TimeController : public SingletonMB<TimeController> {
public:
    // Hours added by the debug panel's clock tools; nothing computes with it.
    float addHours = 0.f;

    struct LocalTime {
        DateTime time;             // the instant and its local calendar fields
        int64_t utcOffsetSeconds;  // local time minus UTC (3600 in Paris in winter)
    };
    static LocalTime GetCurrentLocalTime();

    // Whole Unix seconds to the date code, and back (false when the code is
    // not one: no zone bit, or ticks outside 0001-01-01 .. 9999-12-31).
    static int64_t ToDateCode(int64_t unixSeconds);
    static bool FromDateCode(int64_t code, int64_t& unixSeconds);
    // The code as stored: its decimal text. FromDateCodeText says what is
    // wrong with a text that is not a whole decimal number or not a code.
    static std::string ToDateCodeText(int64_t unixSeconds);
    static bool FromDateCodeText(const std::string& text, int64_t& unixSeconds, std::string& why);

    void Awake() override;
};
