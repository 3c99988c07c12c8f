/*
 * Drives a ball down a tower and breaks the rings it touches. Update moves the ball on its own,
 * without physics forces, and OnTriggerEnter answers each contact by bursting that ring and arming
 * the one below. This relies on the hierarchy ShowcaseTower builds, tower then ring then piece,
 * with rings ordered from top to bottom.
 */
#include "showcase/ShowcaseSmash.h"

#include <algorithm>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ShowcaseSmash, "ShowcaseSmash") {
  type.Field("tower", &ShowcaseSmash::tower);
  type.Field("rings", &ShowcaseSmash::rings);
  type.Field("pressSpeed", &ShowcaseSmash::pressSpeed);
  type.Field("spacing", &ShowcaseSmash::spacing);
  type.Field("outwardSpeed", &ShowcaseSmash::outwardSpeed);
  type.Field("upwardSpeed", &ShowcaseSmash::upwardSpeed);
  type.Field("debrisLife", &ShowcaseSmash::debrisLife);
}

// With 5 rings 0.43 apart the ball stops 2.15 below where it started. Update clamps to this
// height, so a long frame cannot carry it past.
void ShowcaseSmash::Start() {
  // At rest on the first ring that stays.
  restY = transform->Position().y - spacing * static_cast<float>(rings);
}

void ShowcaseSmash::Update() {
  glm::vec3 at = transform->Position();
  at.y = std::max(restY, at.y - pressSpeed * engine::Time::DeltaTime());
  transform->SetPosition(at);
}

void ShowcaseSmash::OnTriggerEnter(engine::Collider* other) {
  engine::Transform* ring = other ? other->transform->Parent() : nullptr;
  engine::Transform* stack = tower ? tower->transform : nullptr;
  // Only a piece whose ring sits directly under the tower counts. BurstRing detaches the pieces,
  // so further contacts with the same ring no longer pass this test and it is counted once.
  if (!ring || !stack || ring->Parent() != stack || burst >= rings) return;
  // The emptied ring object stays in the stack, so the indices do not shift and index + 1 is still
  // the ring below.
  const int index = ring->GetSiblingIndex();
  BurstRing(*ring);
  ++burst;
  // The ring below becomes the top one.
  if (index + 1 < stack->ChildCount())
    for (engine::Transform* piece : stack->GetChild(index + 1)->Children())
      if (auto* collider = piece->gameObject->GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void ShowcaseSmash::BurstRing(engine::Transform& ring) {
  const int debris = engine::Layers::NameToLayer("Derbis");
  // The pieces leave the ring's list as they go: walk a copy.
  const engine::Transform::ChildList pieces = ring.Children();
  int i = 0;
  for (engine::Transform* piece : pieces) {
    engine::GameObject* object = piece->gameObject;
    // The piece's right axis, flattened to the horizontal, is its way out from the pole; the lift
    // is added separately.
    const glm::vec3 out = glm::normalize(glm::vec3(piece->Right().x, 0, piece->Right().z));
    piece->SetParent(nullptr, true);  // off the turning stack, where it is now
    // A negative result from the layer lookup becomes layer 0.
    object->layer = std::max(0, debris);
    if (auto* collider = object->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->velocity = out * outwardSpeed + glm::vec3(0, upwardSpeed, 0);
    // The sign alternates and the size cycles through three values, so neighbours tumble
    // differently: pieces 0 to 5 get 4, -5, 6, -4, 5, -6.
    const float spin = (i % 2 == 0 ? 1.0f : -1.0f) * (4.0f + static_cast<float>(i % 3));
    // The horizontal part of the axis is at right angles to `out`, so a piece tumbles along its
    // flight; the 0.5 adds some turn about the vertical.
    body->angularVelocity = glm::vec3(out.z, 0.5f, -out.x) * spin;
    engine::Destroy(object, debrisLife);
    ++i;
  }
}

}  // namespace Brimel
