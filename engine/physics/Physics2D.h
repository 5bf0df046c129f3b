// World-wide physics settings and queries.
//
// The physics runs on fixed steps of Time::fixedDeltaTime() game seconds
// (1/60 s, one step per frame at the game's 60 frames per second); a time
// scale of 3 runs three steps per frame, and a slow frame runs at most
// Engine::maxFixedStepsPerFrame of them so that it cannot spiral.
//
// Each step, in order: transform writes made since the last step move their
// bodies, Box2D steps, moving bodies write their pose back to their
// transforms, then trigger and collision callbacks are delivered
// (Component::OnTriggerEnter2D and friends), never from inside the step.
//
// There is no 3D physics: every body is 2D, so whatever must notice a ball
// (the final bucket and its slots included) uses a 2D trigger in this world.
//
// Layers: 32 of them (LayerMask.h). Every pair of layers collides unless
// switched off with IgnoreLayerCollision, which applies to bodies that
// already exist at once. The switch covers triggers and queries' hits alike.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every layer but "Ignore Raycast": what queries look at unless told otherwise.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // World gravity in units per second squared; (0, -9.81) by default.
    static Vector2 gravity();
    static void SetGravity(const Vector2& g);

    // Whether colliders on these two layers pass through each other (both
    // orders are the same pair). Takes effect for existing bodies at once.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers a layer collides with, as a mask.
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int layerMask);

    // Whether the queries below also find trigger colliders (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Solver iterations of each step (8 and 3 by default).
    static int velocityIterations();
    static void SetVelocityIterations(int n);
    static int positionIterations();
    static void SetPositionIterations(int n);

    // Overlap queries over enabled colliders whose layer is in `layerMask`.
    // They see the scene as it stands: transform writes since the last step
    // are applied first. The single-result forms return any one collider
    // found, or null.
    static Collider2D* OverlapCircle(const Vector2& point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = DefaultRaycastLayers);
    // A box of `size` centred on `point`, turned by `angle` degrees.
    static Collider2D* OverlapBox(const Vector2& point, const Vector2& size, float angle, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(const Vector2& point, const Vector2& size, float angle, int layerMask = DefaultRaycastLayers);

    // Applies transform writes to bodies now (queries do this themselves).
    static void SyncTransforms();
    // Runs one physics step of `dt` seconds now, callbacks included: for tools
    // that drive the physics without the frame loop. Not from inside a callback.
    static void Simulate(float dt);
};
