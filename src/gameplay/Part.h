// Part: one piece of an obstacle's ring: breakable, a death zone, or a piece of the end obstacle. Only
// the top obstacle's parts have their triggers on. When the hero enters a breakable part (any part in
// full combo) the whole obstacle explodes: every part flies off as a free body, shrinks and is gone
// within the explosion's lifetime. A breakable part may carry a gem, collected only when the hero hit
// that very part.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
class MeshRenderer;
class Routine;
}  // namespace engine

namespace Kel {

class Gem;

enum class PartType { DeathZone = 0, Breakable = 1, LevelEnd = 2 };

class Part : public engine::Component {
  ENGINE_OBJECT(Part, engine::Component)

 public:
  engine::Handle<engine::Transform> gemSpawnPos;  // may be absent
  PartType type = PartType::Breakable;
  bool hasGem = false;  // the part may carry a gem

  engine::Handle<engine::Collider> trigger;  // the part's own collider, used as a trigger
  glm::vec3 bondingBoxSize{0, 0, 0};         // its renderer's world bounds at creation
  bool exploded = false;
  bool isCauseOfExplosion = false;  // the part the hero hit
  engine::Handle<Gem> gem;          // the gem placed on the part, if any

  glm::vec3 BondingBoxSize() const { return bondingBoxSize; }
  // The centre of the piece's visible shape now (pieces are modelled about the ring's centre, so the
  // transform's own position says nothing about where the piece is).
  glm::vec3 VisualCenter() const;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Places a gem at the gem spot of a breakable part that may carry one.
  void EnableGem();
  void EnableCollider();
  // The layer of the part's kind: breakable, or death zone for every other kind.
  void ResetLayer();
  // Received by every part of an obstacle when it explodes. The piece flies on a pivot at its centre,
  // under the playground: a rigid body without gravity, shrinking to nothing within the lifetime.
  void Explode();

 private:
  engine::Routine DestroyRoutine();
  // Destroys the flying piece with its pivot, handing back the pooled splashes on it first.
  void Dispose(engine::Transform* pivot);
  engine::Handle<engine::MeshRenderer> shape;
  engine::Handle<engine::Transform> debris;  // the pivot the flying piece hangs on
};

}  // namespace Kel
