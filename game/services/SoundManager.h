// The game's sound effects: one audio source on the manager's object plays
// every clip as an overlapping one-shot. Sounds that can fire many times a
// second (balls landing, bumpers, teleporters) are rate-limited: at most one
// every `soundFrequency` seconds of game time gets through, all of them
// sharing the one timer. The switch "switchSon" (1 on, 0 off) silences
// every effect and the ambient loop.
//
// The manager installs itself as the level run's sound player
// (LevelRunFeedback), so the cups, the final bucket, the gates and the level
// controller reach it without knowing it.
#pragma once
#include "game/core/LevelRunFeedback.h"
#include "game/foundation/SingletonMB.h"

class AudioClip;
class AudioSource;

class SoundManager : public SingletonMB<SoundManager> {
public:
    static constexpr const char* kSwitchKey = "switchSon";

    // Sound effects play (the stored switch, read by refreshIsMute).
    static inline bool isOn = true;

    AudioSource* SourceSound = nullptr;  // taken on the first frame from this object
    float lastFrequentSoundPlayedTime = -1000.f;  // game time; "never" at first
    float soundFrequency = 0.075f;  // least seconds between two rate-limited sounds

    AudioClip* menu = nullptr;
    AudioClip* gameOver = nullptr;
    AudioClip* m_levelPassed = nullptr;
    AudioClip* m_StepPassed = nullptr;
    AudioClip* grounded = nullptr;
    AudioClip* release = nullptr;
    AudioClip* m_BumperHitted = nullptr;
    AudioClip* m_BumperDestoyed = nullptr;
    AudioClip* m_BallCollected = nullptr;
    AudioClip* m_BallReleased = nullptr;
    AudioClip* m_BallTeleported = nullptr;
    AudioClip* m_FeverEndingActivated = nullptr;

    // Rate-limited.
    void playBallCollected() { PlayFrequent(m_BallCollected); }
    void playBallReleased() { PlayFrequent(m_BallReleased); }
    void playBumperHitted() { PlayFrequent(m_BumperHitted); }
    void playBallTeleported() { PlayFrequent(m_BallTeleported); }
    // Plain.
    void playStepPassed() { Play(m_StepPassed); }
    void playLevelPassed() { Play(m_levelPassed); }
    void playFeverEndingActivated() { Play(m_FeverEndingActivated); }
    void playBumperDestoyed() { Play(m_BumperDestoyed); }
    void playGameOver() { Play(gameOver); }
    void playGrounded() { Play(grounded); }
    void playMenu() { Play(menu); }

    // Plays the clip once when sound is on.
    void Play(AudioClip* clip);
    // Plays the clip once when sound is on and the last rate-limited sound is
    // older than soundFrequency; otherwise drops it.
    void PlayFrequent(AudioClip* clip);
    bool IsReadyToPlayFrequentSound() const;

    // isOn from the stored switch, then the ambient loop follows it.
    void refreshIsMute();
    // Flips isOn and stores it; the ambient loop follows at once (a player
    // who turns sound off hears nothing, the loop included).
    void SwitchOnOff();

    // What the level run asks for, as the operations above.
    void PlayLevelSound(LevelSound sound);

    // The clips of each operation, by the engine's synthesised clip names.
    static const char* ClipNameFor(const char* field);

    void Awake() override;
    void Start() override;
    void OnDestroySpecific() override;
};
