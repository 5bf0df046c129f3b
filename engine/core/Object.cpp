/*
 * Numbers objects from 1 and passes destroy requests to WorldInternal, skipping null or dead ones.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"
#include "engine/core/World_internal.h"

namespace {
uint64_t g_NextInstanceId = 0;
}

Object::Object() : m_InstanceId(++g_NextInstanceId), m_Life(std::make_shared<LifeToken>()) {}

// Refs share the token, so it outlives the object and still reads as dead.
Object::~Object() { m_Life->alive = false; }

void Object::Destroy(Object* obj) {
    if (!obj || obj->m_DestroyPending || !obj->IsAlive()) return;
    WorldInternal::QueueDestroy(obj);
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    if (delay <= 0.f) Destroy(obj);
    else WorldInternal::QueueDelayedDestroy(obj, delay);
}
