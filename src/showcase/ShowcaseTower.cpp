/*
 * Generates the whole tower in Awake from the component's fields, so these must be set before it
 * wakes; later changes to them do not rebuild it. Each ring is an empty object holding its pieces,
 * and AddCollider finishes a piece once its mesh is in place. Rings are parented from top to
 * bottom, so a ring's next sibling is the one below it, which ShowcaseSmash counts on.
 */
#include "showcase/ShowcaseTower.h"

#include <algorithm>
#include <string>

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/reflect/Fields.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ShowcaseTower, "ShowcaseTower") {
  type.Field("rings", &ShowcaseTower::rings);
  type.Field("pieces", &ShowcaseTower::pieces);
  type.Field("spacing", &ShowcaseTower::spacing);
  type.Field("pieceMesh", &ShowcaseTower::pieceMesh);
  type.Field("breakable", &ShowcaseTower::breakable);
  type.Field("deathZone", &ShowcaseTower::deathZone);
  type.Field("colliders", &ShowcaseTower::colliders);
  type.Field("triggers", &ShowcaseTower::triggers);
  type.Field("activeRings", &ShowcaseTower::activeRings);
}

void ShowcaseTower::AddCollider(engine::GameObject& piece, bool death, bool enabled) {
  // A negative layer lookup falls back to layer 0.
  piece.layer = std::max(0, engine::Layers::NameToLayer(death ? "DeathZone" : "Breakable"));
  // Set up while inactive: a collider that starts disabled never enters the physics world.
  piece.SetActive(false);
  auto* trigger = piece.AddComponent<engine::MeshCollider>();
  trigger->isTrigger = triggers;
  // Lower rings still get their collider, only switched off, so ShowcaseSmash can enable it when
  // the ring above bursts.
  trigger->SetEnabled(enabled);
  piece.SetActive(true);
}

void ShowcaseTower::Awake() {
  // Guards the division below; without pieces not even empty rings are made.
  if (pieces <= 0) return;
  const float step = 360.0f / static_cast<float>(pieces);
  for (int ring = 0; ring < rings; ++ring) {
    engine::GameObject* ringObject = engine::GameObject::Create("Ring_" + std::to_string(ring));
    ringObject->transform->SetParent(transform, false);
    ringObject->transform->SetLocalPosition({0, -spacing * static_cast<float>(ring), 0});
    for (int piece = 0; piece < pieces; ++piece) {
      // The pattern shifts by one piece from ring to ring: with 12 pieces, ring 0 has death zones
      // at 0, 3, 6 and 9, ring 1 at 2, 5, 8 and 11.
      const bool death = (piece + ring) % 3 == 0;
      engine::GameObject* p = engine::GameObject::Create(death ? "DeathZone" : "Breakable");
      p->transform->SetParent(ringObject->transform, false);
      // Each piece is turned about the ring's centre, not moved, so the mesh itself must lie off
      // its origin to form a ring; 12 pieces stand 30 degrees apart.
      p->transform->SetLocalEulerAngles({0, step * static_cast<float>(piece), 0});
      p->AddComponent<engine::MeshFilter>()->mesh = pieceMesh;
      p->AddComponent<engine::MeshRenderer>()->material = death ? deathZone : breakable;
      if (colliders) AddCollider(*p, death, ring < activeRings);
    }
  }
}

}  // namespace Brimel
