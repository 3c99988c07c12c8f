// ShowcaseTower: builds a tower of rings under its object when it wakes: `rings` rings `spacing` apart
// going down from the object, each of `pieces` pieces of the piece mesh. A piece is a death zone when
// (piece index + ring index) mod 3 is 0, else breakable. With `colliders`, every piece gets a convex mesh
// collider on its layer ("Breakable" or "DeathZone"), enabled only on the top `activeRings` rings, as play
// keeps only the top ring's triggers on; a trigger unless `triggers` is false (a solid ring). The benchmark
// tower and the showcases use it, so the layout is exactly the same wherever it is compared.
#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace Brimel {

class ShowcaseTower final : public engine::Component {
  ENGINE_OBJECT(ShowcaseTower, engine::Component)

 public:
  int rings = 100;
  int pieces = 12;
  float spacing = 0.43f;
  bool colliders = false;
  bool triggers = true;
  int activeRings = 1;
  std::shared_ptr<engine::Mesh> pieceMesh;
  std::shared_ptr<engine::Material> breakable;
  std::shared_ptr<engine::Material> deathZone;
  void Awake() override;

 private:
  void AddCollider(engine::GameObject& piece, bool death, bool enabled);
};

}  // namespace Brimel
