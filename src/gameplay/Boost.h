// Boost: the combo effect the hero carries (the shop's hole tab sells them): a particle effect played
// while the hero is in full combo.
#pragma once

#include <vector>

#include "gameplay/Purchasable.h"
#include "platform/core/Handle.h"

namespace engine {
class ParticleSystem;
}

namespace Kel {

class Boost : public Purchasable {
  ENGINE_OBJECT(Boost, Purchasable)

 public:
  engine::Handle<engine::ParticleSystem> particle;                       // the effect
  std::vector<engine::Handle<engine::ParticleSystem>> notInPreviewMode;  // removed in previews

  // Starts the effect over, children included.
  void Play();
  void Stop();
  // The clone keeps only its visuals: the effect plays from creation, scales with the preview and draws
  // over the shop; a boost preview never spins.
  void SetupForPreview(bool rotate, float scale) override;
};

}  // namespace Kel
