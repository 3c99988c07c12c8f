// ParticleSystemRenderer: draws the particles of the ParticleSystem on its object as quads facing the
// camera (or lying flat, or standing upright, or stretched along their motion). Without a material it
// draws soft round dots.
#pragma once

#include "platform/reflect/EnumNames.h"
#include "platform/render/Renderable.h"

namespace engine {

class ParticleSystem;

enum class ParticleRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3 };
ENGINE_ENUM_NAMES(ParticleRenderMode, Billboard, Stretch, HorizontalBillboard, VerticalBillboard)

class ParticleSystemRenderer final : public Renderable {
  ENGINE_OBJECT(ParticleSystemRenderer, Renderable)

 public:
  ParticleSystemRenderer() : Renderable(RenderableKind::Particles) {}

  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 2;    // stretched quads: length per unit of size
  float velocityScale = 0;  // stretched quads: extra length per unit of speed

  ParticleSystem* GetSystem() const;

 private:
  mutable Handle<ParticleSystem> system;
};

}  // namespace engine
