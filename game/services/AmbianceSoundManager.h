// The ambient loop: a soft pad under the whole game, on its own audio
// source. It lives in the start scene and survives every level reload. It
// plays only while the launch test switch VeskoTests.AmbientSounds is on
// (off by default) and sound is on ("switchSon"); the sound manager asks it
// to follow each change of the switch.
#pragma once
#include "game/foundation/SingletonMB.h"

class AudioSource;

class AmbianceSoundManager : public SingletonMB<AmbianceSoundManager> {
public:
    static constexpr const char* kClipName = "ambience";

    AudioSource* m_AmbianceSource = nullptr;  // taken from this object when created

    // Starts the loop when it should play and is not already playing; stops it otherwise.
    void PlayAmbiance();

    // The manager's object, in the scene being built (survives scene loads).
    static AmbianceSoundManager* Create();

    void Awake() override;
    void Start() override;
};
