// Effects: the combo effects as the art tool describes them: each is a few particle emitters and
// trails round the ball's centre, drawn with the effect sprites. EffectJson turns them into templates.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace heroart {

struct Range {
  float low, high;
};

struct ColorKey {
  unsigned color;
  float time;
};

struct AlphaKey {
  float alpha, time;
};

struct SizeKey {
  float time, value;
};

enum class Blend { Alpha, Additive };

struct EmitterSpec {
  std::string name;
  std::string sprite;  // under Game/BoostArt/Sprites
  Blend blend = Blend::Additive;
  std::string renderMode = "Billboard";  // or "Stretch", "HorizontalBillboard"
  float lengthScale = 2, velocityScale = 0;
  float rate = 20;  // particles a second
  Range lifetime{0.5f, 0.8f}, speed{0.2f, 0.5f}, size{0.1f, 0.2f};
  Range rotation{0, 0};                    // degrees at birth
  Range spin{0, 0};                        // degrees a second
  std::vector<unsigned> colors{0xFFFFFF};  // one, or two to pick between
  float gravity = 0;
  std::string shape = "Sphere";  // Sphere, Cone, Circle, Box
  float radius = 0.1f, radiusThickness = 1, angle = 25;
  glm::vec3 shapeRotation{0, 0, 0};
  glm::vec3 shapePosition{0, 0, 0};  // from the ball's centre
  float randomDirection = 0;
  bool local = false;  // the particles ride with the ball rather than stay where they were born
  std::vector<ColorKey> colorOverLife;  // empty: the start colour all along
  std::vector<AlphaKey> alphaOverLife;  // empty: opaque all along
  std::vector<SizeKey> sizeOverLife;    // empty: the start size all along
  int maxParticles = 120;
};

struct TrailSpec {
  std::string name;
  glm::vec3 position{0, 0, 0};
  float time = 0.4f, width = 0.2f;
  std::vector<SizeKey> widthOverLength;  // head 0 to tail 1
  std::vector<ColorKey> colors;
  std::vector<AlphaKey> alphas;
  Blend blend = Blend::Additive;
};

struct EffectSpec {
  std::string name;                   // the folder under Game/BoostArt
  std::vector<EmitterSpec> emitters;  // the first is the effect's own system, the others its children
  std::vector<TrailSpec> trails;
};

// Every combo effect, in catalog order (the default first).
const std::vector<EffectSpec>& Effects();

}  // namespace heroart
