// The engine's static batching: the renderers of the objects handed to it
// are baked once, in world space, into a few combined meshes drawn under a
// root object, and stop drawing themselves. A batch holds one material, one
// depth layer, one sorting order and one band of world height, so the
// painter's order (far to near, then by sorting order) and the shadow pass
// per depth layer are kept, and culling still drops the bands off screen.
//
//   StaticBatching::Combine(walls, root);   // walls keep their colliders
//
// Shapes and meshes without a texture are baked (a ShapeRenderer's round
// corners at the fineness the camera shows them now); other renderers keep
// drawing themselves. The batch follows its material's colour, lets a member
// go when it is destroyed or hidden, and gives every member back its own
// drawing when the batch is destroyed (with its root).
#pragma once
#include <vector>

class GameObject;
class Renderer;

class StaticBatching {
public:
    // World units of height per batch band (about two steps of a level): fewer
    // batches cost less a frame than the few off-screen vertices they project.
    static constexpr float kBandHeight = 40.f;

    // Bakes every bakeable renderer on the given objects (not their
    // children) into batches under `root` (the scene's top when null).
    // Missing objects, renderers already in a batch and renderers it cannot
    // bake are skipped. Returns the batch holders made.
    static std::vector<GameObject*> Combine(const std::vector<GameObject*>& objects, GameObject* root);

    // Whether Combine would bake this renderer.
    static bool CanBake(const Renderer* r);
};
