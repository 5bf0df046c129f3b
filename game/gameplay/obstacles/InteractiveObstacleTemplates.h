// The parts of the interactive obstacles that the gate templates carry, and
// the pit stop's template. Everything a player can drag or tap reads at a
// glance: a white pill with two arrows under a gate that can be slid, a
// dotted line along its travel, a toggle with a cross on a gate that can be
// removed, and a video badge on whatever needs an advert first. Every touch
// zone is a world-canvas image on the "NoStartArea" layer, so a press on it
// never starts the pour.
#pragma once

class GameObject;
class Multiplicator;
class Obstacle;

class InteractiveObstacleTemplates {
public:
    static constexpr const char* PitStopName = "PitStop";
    static constexpr const char* MovableGuideLineName = "MovableGuideLine";

    // The delete switch and its touch zone, above the gate (hidden until the
    // generator picks the gate).
    static void AddDeletable(GameObject* gateRoot);
    // The player-movable part: rails, handle, touch zone, video badge.
    static void AddMovable(GameObject* gateRoot);
    // The pit-stop bar across a multiplier gate (hidden until shown).
    static void AddPitstopBar(GameObject* gateRoot, Multiplicator* gate);
    // Dots along the guide line, from -halfSpan to halfSpan.
    static void FillGuideLine(GameObject* line, float halfSpan);

    static void BuildGuideLine(GameObject* root);
    static void BuildPitStop(GameObject* root);

    // Gallery: a movable gate and a gate with its delete switch on the first
    // step, as a player who has the interactive obstacles sees them.
    static void RegisterGallery();

    // A world canvas that takes presses, on the touch layer.
    static GameObject* TouchCanvas(GameObject* parent, const char* name, float width, float height);
    // Puts `g` and everything under it on `layer`.
    static void SetLayerRecursively(GameObject* g, int layer);
};
