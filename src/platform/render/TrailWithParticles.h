// TrailWithParticles: lets the trail on its object emit only while the nearest particle system at or
// above it emits, so a trail that belongs to an effect starts and stops with the effect's Play and Stop
// (the points already laid fade out as usual).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class TrailWithParticles final : public Component {
  ENGINE_OBJECT(TrailWithParticles, Component)

 public:
  void Start() override;
  void LateUpdate() override;

 private:
  Handle<ParticleSystem> system;
  Handle<TrailRenderer> trail;
};

}  // namespace engine
