/*
 * Keeps pivots in two lists, `waiting` for those ready and `out` for those handed out. Take moves
 * one from the first to the second and clears its motion; Give strips its children and moves it
 * back, so nothing of one flight reaches the next. Both lists hold handles, which can go null when
 * a pivot is destroyed elsewhere, so Take and Reclaim drop dead ones as they meet them.
 */
#include "gameplay/DebrisPool.h"

#include "frame/GameObjectEx.h"
#include "gameplay/PhysicsLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(DebrisPool, "DebrisPool") {}

// The new pivot is in neither list yet: Fill puts it in `waiting`, Take in `out`.
engine::Transform* DebrisPool::Make() {
  engine::GameObject* pivot = engine::GameObject::Create("Debris");
  pivot->layer = PhysicsLayer::Part::Debris;
  pivot->SetActive(false);
  pivot->transform->SetParent(transform, false);
  pivot->transform->ReserveChildren(2);
  auto* body = pivot->AddComponent<engine::Rigidbody>();
  body->mass = 10;
  body->useGravity = false;
  return pivot->transform;
}

void DebrisPool::Fill(int count) {
  waiting.reserve(static_cast<size_t>(count));
  out.reserve(static_cast<size_t>(count));
  transform->ReserveChildren(static_cast<size_t>(count));
  while (Waiting() < count) waiting.emplace_back(Make());
}

engine::Transform* DebrisPool::Take(engine::Transform* parent, const glm::vec3& at) {
  engine::Transform* pivot = nullptr;
  while (!pivot && !waiting.empty()) {
    pivot = waiting.back().Get();
    waiting.pop_back();
  }
  if (!pivot) pivot = Make();  // more in flight than the pool was made for
  pivot->SetParent(parent, false);
  pivot->SetPosition(at);
  pivot->SetRotation(glm::quat(1, 0, 0, 0));
  pivot->SetLocalScale(glm::vec3(1));
  if (auto* body = pivot->gameObject->GetComponent<engine::Rigidbody>()) {
    body->velocity = glm::vec3(0);
    body->angularVelocity = glm::vec3(0);
  }
  pivot->gameObject->SetActive(true);
  out.emplace_back(pivot);
  return pivot;
}

void DebrisPool::Give(engine::Transform* pivot) {
  if (!pivot) return;
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i].Get() == pivot) {
      // The last entry fills the hole, so the order of `out` is not kept.
      out[i] = out.back();
      out.pop_back();
      break;
    }
  pivot->gameObject->SetActive(false);
  while (pivot->ChildCount() > 0)
    Brimel::GameObjectEx::DestroyNow(pivot->GetChild(pivot->ChildCount() - 1)->gameObject);
  pivot->SetParent(transform, false);
  waiting.emplace_back(pivot);
}

void DebrisPool::Reclaim() {
  while (!out.empty()) {
    engine::Transform* pivot = out.back().Get();
    // Give does nothing for null, so a dead handle must be popped here or the loop would not end;
    // for a live pivot Give itself shortens `out`.
    if (!pivot) {
      out.pop_back();
      continue;
    }
    Give(pivot);
  }
}

}  // namespace Kel
