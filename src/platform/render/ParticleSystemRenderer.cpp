/*
 * Registers the renderer's settings by name and finds the particle system on its own object,
 * keeping it in a mutable handle and searching again when that is empty or points to another
 * object's system.
 */
#include "platform/render/ParticleSystemRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

ENGINE_DEFINE_TYPE(ParticleSystemRenderer, "ParticleSystemRenderer") {
  type.Field("renderMode", &ParticleSystemRenderer::renderMode);
  type.Field("lengthScale", &ParticleSystemRenderer::lengthScale);
  type.Field("velocityScale", &ParticleSystemRenderer::velocityScale);
}

ParticleSystem* ParticleSystemRenderer::GetSystem() const {
  ParticleSystem* s = system.Get();
  if (!s || s->gameObject != gameObject) {
    s = gameObject->GetComponent<ParticleSystem>();
    system = s;
  }
  return s;
}

}  // namespace engine
