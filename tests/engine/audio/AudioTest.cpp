/*
 * Exercises clips, sources, the listener and the mixer. Two tests open SDL's dummy driver to look
 * at device channels and volumes, skip if it will not start, and shut it down at their end. The
 * others ask for no device: they move time on by running headless frames and read the state of
 * sources and voices. The fixture resets the engine around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

class AudioTest : public EngineTest {
protected:
    // An unknown clip name leaves clip null, and Play then does nothing, so a misspelt name shows
    // up as a source that never plays.
    AudioSource* NewSource(const std::string& clipName, bool loop = false) {
        GameObject* g = GameObject::Create("Speaker");
        auto* s = g->AddComponent<AudioSource>();
        s->clip = AudioClip::Find(clipName);
        s->loop = loop;
        return s;
    }
    // Headless frames are 1/60 s of real time.
    static void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.f))); }
};

TEST_F(AudioTest, BuiltInClipsAreAudibleAndStartAndEndWithoutAClick) {
    const char* names[] = {"pop", "tick", "click", "bump", "crack", "warp", "thud", "whoosh",
                           "chime", "jingle_win", "tone_lose", "fever", "menu", "ambience"};
    for (const char* n : names) {
        AudioClip* c = AudioClip::Find(n);
        ASSERT_NE(c, nullptr) << n;
        const auto& d = c->data();
        float peak = 0.f;
        for (float s : d) peak = std::max(peak, std::fabs(s));
        // The lower bound rules out a silent clip; the upper one keeps the samples within full
        // scale.
        EXPECT_GT(peak, 0.2f) << n;
        EXPECT_LE(peak, 1.f) << n;
        EXPECT_GT(c->length(), 0.02f) << n;
        EXPECT_LT(c->length(), 5.f) << n;
        if (std::string(n) == "ambience") {
            // A loop: the last sample runs into the first like any two neighbours.
            float step = 0.f;
            // The largest jump between neighbours inside the clip is the limit for the seam: if it
            // is 0.03, the last and first samples may differ by 0.03 at most.
            for (size_t i = 1; i < d.size(); ++i) step = std::max(step, std::fabs(d[i] - d[i - 1]));
            EXPECT_LE(std::fabs(d.front() - d.back()), step) << n;
        } else {
            // A one-shot starts from silence and returns to it, so its ends must lie close to zero
            // or the jump is heard as a click.
            EXPECT_LT(std::fabs(d.front()), 0.01f) << n;
            EXPECT_LT(std::fabs(d.back()), 0.01f) << n;
        }
    }
}

// Not reset anywhere, so the test below relies on no earlier call of the maker in this process.
int g_DeferredMade = 0;
std::vector<float> DeferredSamples() {
    ++g_DeferredMade;
    return std::vector<float>(4410, 0.5f);  // 0.1 s
}

// Start-up only lists the clips: each is made when first played, once.
TEST_F(AudioTest, ADeferredClipIsMadeWhenFirstPlayedAndOnlyOnce) {
    AudioClip* c = AudioClip::CreateDeferred("deferred_test_clip", DeferredSamples, 44100);
    EXPECT_FALSE(c->synthesised());
    EXPECT_EQ(AudioClip::Find("deferred_test_clip"), c);
    // Neither creating the clip nor finding it by name may run the maker.
    EXPECT_EQ(g_DeferredMade, 0);

    AudioSource* s = NewSource("deferred_test_clip");
    s->Play();
    // The second use must share the samples that Play had made, which keeps the count at 1.
    s->PlayOneShot(c);
    EXPECT_TRUE(c->synthesised());
    EXPECT_EQ(g_DeferredMade, 1);
    EXPECT_TRUE(s->isPlaying());
    // 0.15 s is 9 frames, while 4410 samples at 44100 per second last 6.
    Seconds(0.15f);  // the clip is 0.1 s long: it ended on time
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(c->samples(), 4410);
    EXPECT_EQ(g_DeferredMade, 1);
}

TEST_F(AudioTest, MakingSoundsLeavesTheGamesRandomSequenceAlone) {
    Random::InitState(42);
    float first = Random::value();
    Random::InitState(42);
    std::vector<float> buf;
    SoundSynth::AddNoise(buf, 0, 0.1f, 1, 3000, 0.001f, 0.05f, 7);
    // Had AddNoise drawn from Random, the sequence seeded with 42 would have moved on and this
    // value would differ from the first.
    EXPECT_EQ(Random::value(), first);
}

TEST_F(AudioTest, UnknownOrDuplicateClipsAreNamedInOneError) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Find("no_such_sound"), nullptr);
    EXPECT_EQ(log.Count("no_such_sound"), 1);
    AudioClip* pop = AudioClip::Find("pop");
    EXPECT_EQ(AudioClip::Create("pop", {0.f, 0.5f}), pop);  // the first one stays
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"pop\" already exists"));

    AudioSource* s = NewSource("pop");
    s->clip = nullptr;
    s->Play();  // nothing to play: nothing happens
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayLastsAsLongAsTheClipUnlessItLoops) {
    AudioSource* once = NewSource("chime");  // 0.7 s
    AudioSource* loop = NewSource("ambience", true);
    once->Play();
    loop->Play();
    Seconds(0.5f);
    EXPECT_TRUE(once->isPlaying());
    // The tolerance is slightly more than one frame, about 0.0167 s, so the position may be a
    // frame off.
    EXPECT_NEAR(once->time(), 0.5f, 0.02f);
    Seconds(0.3f);
    // 0.5 s and 0.3 s make 0.8 s, past the end of the chime.
    EXPECT_FALSE(once->isPlaying());
    Seconds(4.f);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(loop->time(), 0.8f, 0.02f);  // 4.8 s into a 4 s loop
    loop->Stop();
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    AudioSource* fx = NewSource("pop");
    // PlayOneShot gets its clip as an argument, so it works on a source that has none of its own.
    fx->clip = nullptr;
    int started = 0;
    Audio::onPlay().Add([&](const AudioClip*) { ++started; });
    for (int i = 0; i < 3; ++i) fx->PlayOneShot(AudioClip::Find("pop"));
    EXPECT_EQ(Audio::playingVoices(), 3);
    EXPECT_EQ(started, 3);
    EXPECT_FALSE(fx->isPlaying());
    Seconds(0.2f);  // a pop is 0.09 s
    EXPECT_EQ(Audio::playingVoices(), 0);
}

TEST_F(AudioTest, DisabledOrDestroyedSourcesFallSilent) {
    AudioSource* a = NewSource("ambience", true);
    AudioSource* b = NewSource("ambience", true);
    a->Play();
    a->PlayOneShot(AudioClip::Find("pop"));
    b->Play();
    a->SetEnabled(false);
    EXPECT_FALSE(a->isPlaying());
    // Three voices were sounding: the loop and the pop of a, and the loop of b. Disabling a ends
    // both of its own at once, with no frame run in between.
    EXPECT_EQ(Audio::playingVoices(), 1);
    Object::Destroy(b->gameObject());
    // Lets the destruction take effect before the voices are counted.
    Frames(1);
    EXPECT_EQ(Audio::playingVoices(), 0);
}

TEST_F(AudioTest, MuteSilencesWithoutStopping) {
    AudioSource* s = NewSource("ambience", true);
    AudioListener::SetMuted(true);
    int started = 0;
    Audio::onPlay().Add([&](const AudioClip*) { ++started; });
    s->Play();
    // A muted source still counts as playing and still raises onPlay; muting affects what is
    // heard, not the playing state.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(started, 1);
    Engine::Reset();
    EXPECT_FALSE(AudioListener::muted());  // a clean slate unmutes
}

// The real mixer path, on SDL's dummy driver (no speakers needed).
TEST_F(AudioTest, MixerPlaysStopsAndFollowsVolumeAndMute) {
    // Skipping returns from the test here, before anything relies on a device.
    if (!Audio::Startup({.openDevice = true, .driver = "dummy"})) GTEST_SKIP() << "no dummy audio driver";
    AudioSource* s = NewSource("ambience", true);
    s->Play();
    s->PlayOneShot(AudioClip::Find("pop"));
    EXPECT_EQ(Audio::deviceChannelsPlaying(), 2);
    EXPECT_FLOAT_EQ(Audio::deviceVolumeOf(s), 1.f);
    s->SetVolume(0.5f);
    EXPECT_NEAR(Audio::deviceVolumeOf(s), 0.5f, 0.01f);
    AudioListener::SetMuted(true);
    EXPECT_EQ(Audio::deviceVolumeOf(s), 0.f);
    AudioListener::SetMuted(false);
    AudioListener::SetVolume(0.5f);
    // The source's and the listener's volumes multiply: 0.5 * 0.5 = 0.25. The listener has to be
    // unmuted first, or this would read 0.
    EXPECT_NEAR(Audio::deviceVolumeOf(s), 0.25f, 0.01f);
    s->Stop();
    // Stop ends the source's one-shots along with its loop, so the count falls from 2 to 0.
    EXPECT_EQ(Audio::deviceChannelsPlaying(), 0);
    Audio::Shutdown();
    EXPECT_FALSE(Audio::hasDevice());
}

TEST_F(AudioTest, BusyChannelsMakeRoomForTheNewestSound) {
    if (!Audio::Startup({.openDevice = true, .driver = "dummy", .frequency = 44100, .channels = 4})) GTEST_SKIP() << "no dummy audio driver";
    AudioSource* music = NewSource("ambience", true);
    music->Play();
    // Eleven sounds compete for four channels. No frame runs in between, so room comes from
    // dropping older chimes: the loop keeps its channel and the chimes share the other three.
    for (int i = 0; i < 10; ++i) music->PlayOneShot(AudioClip::Find("chime"));
    EXPECT_EQ(Audio::deviceChannelsPlaying(), 4);
    EXPECT_TRUE(music->isPlaying());  // the loop is never the one dropped
    EXPECT_GE(Audio::deviceVolumeOf(music), 0.f);
    Audio::Shutdown();
}

}  // namespace
