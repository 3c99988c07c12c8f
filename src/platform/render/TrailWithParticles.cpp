/*
 * Copies the particle system's emitting state to the trail on every LateUpdate, through handles
 * looked up once in Start.
 */
#include "platform/render/TrailWithParticles.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace engine {

ENGINE_DEFINE_TYPE(TrailWithParticles, "TrailWithParticles") {}

void TrailWithParticles::Start() {
  system = Handle<ParticleSystem>(gameObject->GetComponentInParent<ParticleSystem>());
  trail = Handle<TrailRenderer>(gameObject->GetComponent<TrailRenderer>());
  LateUpdate();
}

void TrailWithParticles::LateUpdate() {
  TrailRenderer* t = trail.Get();
  if (!t) return;
  const ParticleSystem* s = system.Get();
  // Without a particle system the trail is switched off, not left as it was.
  t->emitting = s && s->IsEmitting();
}

}  // namespace engine
