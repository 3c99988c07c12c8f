// UiResourceParticle: a UI graphic that draws its own quads, the particles, each flying from a start
// point to the graphic's origin: collected gems or keys streaming into their counter. A particle lives
// `life` seconds of real time (so it flies on while the game is paused); its travel, size, spin,
// sideways wobble and colour follow curves over its life. The rect's size is the size of one particle.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/assets/AnimationCurve.h"
#include "platform/assets/Gradient.h"
#include "platform/core/Event.h"
#include "platform/render/Texture.h"
#include "platform/render/UiMeshSource.h"
#include "platform/ui/Graphic.h"

namespace Brimel {

class UiResourceParticle : public engine::Graphic, public engine::UiMeshSource {
  ENGINE_OBJECT(UiResourceParticle, engine::Graphic)

 public:
  struct Quad {
    float age = 0;    // 0 at birth, 1 at the end of its flight
    float noise = 0;  // in [-1, 1]: the wobble's amount and side, and the spin's direction
    glm::vec3 start{0};
    glm::vec3 right{0};  // the start direction a quarter turn counter-clockwise (zero from the origin)
    glm::vec3 position{0};
  };

  UiResourceParticle();

  // The particle image; the plain white texture without one.
  std::shared_ptr<engine::Sprite> sprite;
  engine::Gradient colorOverLife;           // times the graphic's colour
  engine::AnimationCurve sizeOverLife;      // the quad's scale
  engine::AnimationCurve rotateOverLife;    // radians, times the particle's noise
  engine::AnimationCurve velocityOverLife;  // travel from the start point (0) to the origin (1)
  engine::AnimationCurve noiseOverLife;     // the wobble over the travel (not over the age)
  float life = 2;                           // seconds of real time
  std::vector<Quad> quads;                  // the live particles

  // Raised on the frame particles end their flight, with how many did: the counter they fly into
  // counts them in as they land.
  engine::Event<int> onArrived;

  // Adds one particle starting at `startPoint` (the graphic's local space).
  void Add(const glm::vec2& startPoint);

  void Update() override;

  std::shared_ptr<engine::Texture> UiTexture() const override;
  void BuildUiMesh(engine::UiQuadSink& sink) const override;
};

}  // namespace Brimel
