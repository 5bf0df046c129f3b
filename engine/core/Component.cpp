/*
 * Connects a component to its game object, the world's update lists and the coroutine scheduler,
 * mostly by forwarding. The base bodies of the per-frame and collision hooks do real work:
 * reaching one reports that the class has no override, and the callback is then dropped for this
 * component. An override must therefore not call its base version.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/World_internal.h"

Component::~Component() = default;

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }
const std::string& Component::tag() const { return m_GameObject->tag(); }
bool Component::CompareTag(const std::string& t) const { return m_GameObject->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool e) {
    // Returning on an unchanged value keeps EnableChanged to real transitions; a transform ignores
    // the call.
    if (IsTransform() || m_Enabled == e) return;
    m_Enabled = e;
    WorldInternal::EnableChanged(this);
}

CoroutineHandle Component::StartCoroutine(Routine routine) { return CoroutineScheduler::Start(this, std::move(routine)); }
void Component::StopCoroutine(const CoroutineHandle& h) {
    auto s = h.lock();
    // A handle that has expired or belongs to another component is ignored.
    if (s && s->owner == this) CoroutineScheduler::Stop(h);
}
void Component::StopAllCoroutines() { CoroutineScheduler::StopAll(this); }

void Component::SetUpdatePaused(bool paused) { WorldInternal::SetUpdatePaused(this, paused); }

void Component::FixedUpdate() { WorldInternal::Skip(this, WorldInternal::kWantsFixedUpdate); }
void Component::Update() { WorldInternal::Skip(this, WorldInternal::kWantsUpdate); }
void Component::LateUpdate() { WorldInternal::Skip(this, WorldInternal::kWantsLateUpdate); }
void Component::OnCollisionEnter2D(const Collision2D& /*collision*/) { m_Deaf |= kDeafEnter; }
void Component::OnCollisionExit2D(const Collision2D& /*collision*/) { m_Deaf |= kDeafExit; }
