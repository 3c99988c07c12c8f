// ShowcaseGallery: lays out the ball skins and the combo effects in a grid to look at them side by side.
// Each skin bounces on a small pad beside its splash and, every `burstPeriod` seconds, bursts into its
// death burst and comes back; each effect plays on a plain ball that circles, so its trails show.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Prefab;
}  // namespace engine

namespace Brimel {

class ShowcaseGallery final : public engine::Component {
  ENGINE_OBJECT(ShowcaseGallery, engine::Component)

 public:
  std::vector<std::shared_ptr<engine::Prefab>> balls;     // the skins' visuals
  std::vector<std::shared_ptr<engine::Prefab>> bursts;    // their death bursts, in the same order
  std::vector<std::shared_ptr<engine::Prefab>> splashes;  // their splash decals
  std::vector<std::shared_ptr<engine::Prefab>> effects;
  std::shared_ptr<engine::Mesh> pad;
  std::shared_ptr<engine::Material> padMaterial;
  std::shared_ptr<engine::Mesh> carrier;  // the ball the effects ride on
  std::shared_ptr<engine::Material> carrierMaterial;
  int ballColumns = 4;
  int effectColumns = 3;
  glm::vec2 ballCell{0.85f, 1.25f};   // width and height of a skin's cell
  glm::vec2 effectCell{1.15f, 1.1f};  // of an effect's
  float orbitRadius = 0.28f;          // of the circle an effect's ball runs round
  float orbitSpeed = 200;             // degrees a second
  float burstPeriod = 3;              // seconds between death bursts; 0: never
  float burstHidden = 0.9f;           // seconds a burst ball stays away

  void Awake() override;
  void Update() override;

  int BallCount() const { return static_cast<int>(visuals.size()); }
  int EffectCount() const { return effectCount; }

 private:
  void Burst();
  std::vector<engine::Handle<engine::GameObject>> visuals;
  int effectCount = 0;
  float clock = 0;
  float nextBurst = 1;
  float showAt = -1;
};

}  // namespace Brimel
