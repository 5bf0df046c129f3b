/*
 * Projects a left-button press onto the world plane z = 0 and raises OnTouched, once per press at
 * most, when an enabled collider on this object covers that point.
 */
#include "game/gameplay/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

void TouchArea::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    if (!(ray.direction.z > 0.00001f)) return;
    // An origin at z = -10 with direction z = 1 gives a factor of 10.
    Vector3 p = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
        if (c->enabled() && c->OverlapPoint(p.xy())) {
            OnTouched.Invoke();
            return;
        }
}
