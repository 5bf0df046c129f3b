// The sound and haptic managers in the real game scene, over a real store in
// a temporary folder: what the level run asks for, what reaches the speakers
// (Audio::onPlay) and the motor (Haptics::Record), and the stored switches.
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/haptics/Haptics.h"
#include "game/gameplay/obstacles/ObstacleFeedback.h"
#include "game/services/AmbianceSoundManager.h"
#include "game/services/FeedbackScenes.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

class SoundAndHapticsTest : public ::testing::Test {
protected:
    void TearDown() override { RemoteConfigLoader::ResetToDefaults(); }

    // Boots "game_01" with the managers; `store` runs on the fresh store
    // before the first scene, `tier` edits the high tier.
    bool Boot(const std::function<void()>& store = {}, const std::function<void(QualityConfig&)>& tier = {}) {
        LevelHarness::Options o;
        o.beforeStart = [&] {
            FeedbackScenes::Register();
            if (tier) h.UseQualityTier(tier);
            if (store) store();
        };
        if (!h.Boot(o)) return false;
        // The starting balls settle in cup 0 (their landings are heard and felt).
        LevelHarness::RunSeconds(4.f);
        Audio::onPlay().Add([this](const AudioClip* c) { ++played[c ? c->name() : ""]; });
        haptics = Haptics::Record();
        LevelHarness::RunSeconds(0.2f);
        if (!haptics->played.empty() || !played.empty()) return false;
        return SoundManager::Instance() && HapticManager::Instance();
    }
    int Medium() const {
        return static_cast<int>(std::count(haptics->played.begin(), haptics->played.end(), HapticKind::MediumImpact));
    }
    int Total() const {
        int n = 0;
        for (auto& [name, count] : played) n += count;
        return n;
    }

    LevelHarness h;
    std::map<std::string, int> played;
    RecordingHaptics* haptics = nullptr;
};

// The real cups reach the managers: a pour's landings are heard and felt,
// and the next step chimes once.
TEST_F(SoundAndHapticsTest, APlayedStepIsHeardAndFelt) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(h.PlayAndPourAt(0.f));
    ASSERT_TRUE(LevelHarness::RunUntil([] { return LevelHarness::Game()->m_CurrentStep >= 1; }, 20.f));
    EXPECT_GE(played["pop"], 1);
    EXPECT_EQ(played["chime"], 1);
    EXPECT_GE(Medium(), 1);

    // A lost level is heard once, with the losing tone.
    LevelHarness::Game()->GameLose();
    LevelHarness::Frames(2);
    EXPECT_EQ(played["tone_lose"], 1);
    EXPECT_EQ(played["jingle_win"], 0);
}

// Three balls landing within 0.05 s: one pop; the buzz follows the tier's
// gap (0.1 s lets one through, 0.01 s each of the three frames).
TEST_F(SoundAndHapticsTest, ABurstOfBallsPlaysOneSoundAndBuzzesByTheTiersGap) {
    for (float gap : {0.1f, 0.01f}) {
        SCOPED_TRACE(gap);
        ASSERT_TRUE(Boot({}, [gap](QualityConfig& q) { q.HapticMaxFrequency = gap; }));
        EXPECT_FLOAT_EQ(HapticManager::m_HapticFrequency, gap);
        for (int i = 0; i < 3; ++i) {
            // What a cup does with each ball it catches, one ball a frame.
            LevelRunFeedback::Vibrate(LevelHaptic::Medium);
            LevelRunFeedback::Play(LevelSound::BallCollected);
            LevelHarness::Frames(1);
        }
        EXPECT_EQ(played["pop"], 1);
        EXPECT_EQ(Medium(), gap > 0.05f ? 1 : 3);
        // Past the gap, the next one plays again.
        LevelHarness::RunSeconds(0.1f);
        LevelRunFeedback::Play(LevelSound::BallCollected);
        EXPECT_EQ(played["pop"], 2);
        played.clear();
        h.Shutdown();
    }
}

// Every frequent sound shares the one timer, obstacles' included: a bumper,
// a teleporter and a subtractor in the same instant as a cup give one sound.
TEST_F(SoundAndHapticsTest, FrequentSoundsOfCupsAndObstaclesShareOneRateLimit) {
    ASSERT_TRUE(Boot());
    LevelRunFeedback::Play(LevelSound::BallCollected);
    ObstacleFeedback::Play(ObstacleSound::Bumper);
    ObstacleFeedback::PlayFrequent(ObstacleSound::Teleport);
    ObstacleFeedback::PlayFrequent(ObstacleSound::BallCollected);
    EXPECT_EQ(Total(), 1);
    EXPECT_EQ(played["pop"], 1);
    // Plain sounds are never thinned.
    LevelRunFeedback::Play(LevelSound::StepPassed);
    LevelRunFeedback::Play(LevelSound::StepPassed);
    EXPECT_EQ(played["chime"], 2);
    LevelHarness::RunSeconds(0.1f);
    ObstacleFeedback::PlayFrequent(ObstacleSound::Teleport);
    EXPECT_EQ(played["warp"], 1);
    ObstacleFeedback::Soft();
    EXPECT_EQ(haptics->played, std::vector<HapticKind>{HapticKind::SoftImpact});
}

// Sound off: nothing plays, plain or rate-limited, and the ambient loop
// stops; turning it off from the sound manager stops the loop at once.
TEST_F(SoundAndHapticsTest, SoundOffSilencesEffectsAndTheAmbientLoop) {
    ASSERT_TRUE(Boot([] {
        RemoteConfigLoader::VeskoTests.AmbientSounds = true;
        PlayerPrefs::SetInt("switchSon", 0);
    }));
    AmbianceSoundManager* ambiance = AmbianceSoundManager::Instance();
    ASSERT_NE(ambiance, nullptr);
    SoundManager* sound = SoundManager::Instance();
    EXPECT_FALSE(SoundManager::isOn);
    EXPECT_FALSE(ambiance->m_AmbianceSource->isPlaying());
    sound->playGameOver();
    sound->playMenu();
    sound->playBallCollected();
    LevelRunFeedback::Play(LevelSound::LevelPassed);
    EXPECT_EQ(Total(), 0);

    sound->SwitchOnOff();
    EXPECT_EQ(PlayerPrefs::GetInt("switchSon"), 1);
    EXPECT_TRUE(ambiance->m_AmbianceSource->isPlaying());
    sound->playGameOver();
    EXPECT_EQ(played["tone_lose"], 1);
    sound->SwitchOnOff();
    EXPECT_EQ(PlayerPrefs::GetInt("switchSon"), 0);
    EXPECT_FALSE(ambiance->m_AmbianceSource->isPlaying());

    // The loop survives a level reload and follows the switch in the new scene.
    PlayerPrefs::SetInt("switchSon", 1);
    SceneManager::LoadScene(GameScenes::GameScene);
    LevelHarness::Frames(3);
    EXPECT_EQ(AmbianceSoundManager::Instance(), ambiance);
    EXPECT_TRUE(ambiance->m_AmbianceSource->isPlaying());
}

// Without the launch test switch the loop never plays, sound on or not.
TEST_F(SoundAndHapticsTest, TheAmbientLoopWaitsForItsLaunchSwitch) {
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(SoundManager::isOn);
    EXPECT_FALSE(AmbianceSoundManager::Instance()->m_AmbianceSource->isPlaying());
}

// A fresh install stores both switches (vibration from the tier); a switch
// stored with the wrong type reads as its default and is left as it is.
TEST_F(SoundAndHapticsTest, AFreshInstallStoresTheSwitchesAndAWrongTypeReadsAsDefault) {
    for (int tierDefault : {1, 0}) {
        SCOPED_TRACE(tierDefault);
        ASSERT_TRUE(Boot({}, [tierDefault](QualityConfig& q) { q.IsHapticActiveByDefault = tierDefault; }));
        EXPECT_EQ(PlayerPrefs::GetInt("switchSon", -1), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("switchVibrate", -1), tierDefault);
        EXPECT_EQ(HapticManager::canVibrate, tierDefault == 1);
        HapticManager::ImpactHeavy();
        EXPECT_EQ(haptics->played.size(), tierDefault == 1 ? 1u : 0u);
        h.Shutdown();
    }
    ASSERT_TRUE(Boot(
        [] {
            PlayerPrefs::SetString("switchSon", "off");
            PlayerPrefs::SetFloat("switchVibrate", 0.f);
        },
        [](QualityConfig& q) { q.IsHapticActiveByDefault = 1; }));
    EXPECT_TRUE(SoundManager::isOn);
    EXPECT_TRUE(HapticManager::canVibrate);
    EXPECT_EQ(PlayerPrefs::GetString("switchSon"), "off");
}

// Beats roll 0.02 s apart whatever the gap; switching vibration off drops
// the ones still queued.
TEST_F(SoundAndHapticsTest, QueuedBeatsStopWhenVibrationIsSwitchedOff) {
    ASSERT_TRUE(Boot({}, [](QualityConfig& q) { q.HapticMaxFrequency = 0.01f; }));
    HapticManager* hm = HapticManager::Instance();
    for (int i = 0; i < 10; ++i) {
        hm->ImpactMediumBeat();
        LevelHarness::Frames(1);
    }
    int playedSoFar = Medium();
    EXPECT_GT(playedSoFar, 0);
    EXPECT_GT(hm->m_NbrMediumHaptic, 0);
    HapticManager::SwitchOnOff();
    EXPECT_EQ(PlayerPrefs::GetInt("switchVibrate"), 0);
    LevelHarness::Frames(10);
    EXPECT_EQ(Medium(), playedSoFar);
    EXPECT_EQ(hm->m_NbrMediumHaptic, 0);

    // Back on, the queue starts empty and beats play again.
    HapticManager::SwitchOnOff();
    hm->ImpactMediumBeat();
    LevelHarness::Frames(2);
    EXPECT_EQ(Medium(), playedSoFar + 1);
}

}  // namespace
