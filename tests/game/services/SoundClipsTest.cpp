// The sound manager's clips as the player hears them over a long session:
// twelve distinct synthesised sounds; the ones that come in streams short
// and under the sounds that mark an event, so a busy level never drowns a
// step or a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/services/SoundManager.h"

namespace {
// The loudest 50 ms of a clip, in dB of full scale (the whole clip when shorter).
float LoudestWindowDb(const AudioClip& clip) {
    const auto& d = clip.data();
    size_t w = std::min(d.size(), static_cast<size_t>(clip.frequency() / 20));
    double best = 0.0;
    for (size_t s = 0; s + w <= d.size(); s += std::max<size_t>(1, w / 4)) {
        double e = 0.0;
        for (size_t k = s; k < s + w; ++k) e += d[k] * d[k];
        best = std::max(best, e / static_cast<double>(w));
    }
    return static_cast<float>(10.0 * std::log10(best));
}
}  // namespace

TEST(SoundClipsTest, StreamSoundsAreShortAndSitUnderTheEventSounds) {
    const char* frequent[] = {"m_BallCollected", "m_BallReleased", "m_BumperHitted", "m_BallTeleported"};
    const char* events[] = {"m_StepPassed", "m_levelPassed", "gameOver", "m_FeverEndingActivated", "menu"};
    const char* others[] = {"grounded", "release", "m_BumperDestoyed"};

    std::set<std::string> clips;
    float loudestStream = -200.f, quietestEvent = 0.f;
    auto take = [&](const char* field) -> const AudioClip* {
        const char* name = SoundManager::ClipNameFor(field);
        EXPECT_NE(name, nullptr) << field;
        const AudioClip* c = name ? AudioClip::Find(name) : nullptr;
        EXPECT_NE(c, nullptr) << field;
        if (c) clips.insert(c->name());
        return c;
    };
    for (const char* f : frequent)
        if (const AudioClip* c = take(f)) {
            EXPECT_LE(c->length(), 0.25f) << f;
            loudestStream = std::max(loudestStream, LoudestWindowDb(*c));
        }
    for (const char* f : events)
        if (const AudioClip* c = take(f)) {
            EXPECT_LE(c->length(), 1.6f) << f;
            quietestEvent = std::min(quietestEvent, LoudestWindowDb(*c));
        }
    for (const char* f : others)
        if (const AudioClip* c = take(f)) {
            EXPECT_LE(c->length(), 0.5f) << f;
        }
    EXPECT_EQ(clips.size(), 12u);  // every field its own sound
    EXPECT_LE(loudestStream, quietestEvent - 2.f);
}
