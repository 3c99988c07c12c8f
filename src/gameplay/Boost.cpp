/*
 * Restarts or stops a particle effect on request, and turns a clone into a shop preview by
 * stripping and adjusting it before this component removes itself.
 */
#include "gameplay/Boost.h"

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Boost, "Boost") {
  type.Field("particle", &Boost::particle).Field("notInPreviewMode", &Boost::notInPreviewMode);
}

void Boost::Play() {
  if (engine::ParticleSystem* effect = particle.Get()) {
    effect->Stop(true);
    effect->Play(true);
  }
}

void Boost::Stop() {
  if (engine::ParticleSystem* effect = particle.Get()) effect->Stop(true);
}

void Boost::SetupForPreview(bool /*rotate*/, float scale) {
  Play();
  // Destroyed immediately rather than at the end of the frame, so these systems are already gone
  // when the effect is replayed and its renderers are collected below.
  for (const auto& handle : notInPreviewMode)
    if (engine::ParticleSystem* system = handle.Get()) engine::DestroyImmediate(system->gameObject);
  if (engine::ParticleSystem* effect = particle.Get()) {
    effect->main.scalingMode = engine::ParticleScalingMode::Hierarchy;
    effect->main.playOnAwake = true;
    effect->Play(true);
    std::vector<engine::ParticleSystemRenderer*> renderers;
    // Inactive children are included, so a part switched on later also draws on the shop's layer.
    effect->gameObject->GetComponentsInChildren(renderers, true);
    for (engine::ParticleSystemRenderer* renderer : renderers) renderer->SetSortingLayerName("ShopEffects");
  }
  // The caller's rotate flag is dropped and false passed on.
  Purchasable::SetupForPreview(false, scale);
  // Last, as nothing of this component is used after it: the clone keeps only its visuals.
  engine::DestroyImmediate(this);
}

}  // namespace Kel
