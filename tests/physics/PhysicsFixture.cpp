/*
 * Builds the bodies and colliders physics tests need and turns the contacts they report into lines
 * of text. Listen attaches a ContactLog that points at the fixture's one log, the engine's
 * callbacks append to it, and Take hands the lines over and empties it. Tests therefore step the
 * world between Listen and Take, and compare the lines in order.
 */
#include "physics/PhysicsFixture.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"

using namespace engine;

namespace physics_test {

ENGINE_DEFINE_TYPE(ContactLog, "PhysicsTestContactLog") {}

// Gives lines such as "Floor hit Ball". Without a log nothing is written, and a null collider is
// named "(destroyed)".
void ContactLog::Write(const char* what, Collider* other) {
  if (log)
    log->push_back(gameObject->name + " " + what + " " + (other ? other->gameObject->name : "(destroyed)"));
}

void ContactLog::OnTriggerEnter(Collider* other) {
  Write("enter", other);
  // The hook runs after the line is written, so whatever it sets off is logged later.
  if (onEnter) onEnter(other);
}

void ContactLog::OnTriggerStay(Collider* other) {
  Write("stay", other);
  stayDeltaTimes.push_back(Time::DeltaTime());
  if (onStay) onStay(other);
}

void ContactLog::OnTriggerExit(Collider* other) {
  Write("exit", other);
}

void ContactLog::OnCollisionEnter(const Collision& collision) {
  Write("hit", collision.collider);
  collisions.push_back(collision);
  if (onCollision) onCollision(collision);
}

std::vector<GameObject*> PhysicsTest::Objects(std::initializer_list<const char*> names) {
  std::vector<GameObject*> objects;
  for (size_t i = 0; i < names.size(); ++i) objects.push_back(GameObject::Create());
  // Names are handed out in order of instance id, by index and then generation, so the first name
  // belongs to the lowest id whatever order creation gave.
  std::sort(objects.begin(), objects.end(), [](const GameObject* a, const GameObject* b) {
    const ObjectId x = a->GetInstanceId(), y = b->GetInstanceId();
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
  });
  size_t i = 0;
  for (const char* name : names) objects[i++]->name = name;
  return objects;
}

GameObject* PhysicsTest::Sphere(GameObject* object, const glm::vec3& position, float radius, bool trigger) {
  object->transform->SetPosition(position);
  auto* collider = object->AddComponent<SphereCollider>();
  collider->radius = radius;
  collider->isTrigger = trigger;
  return object;
}

GameObject* PhysicsTest::Box(GameObject* object, const glm::vec3& position, const glm::vec3& size,
                             bool trigger) {
  object->transform->SetPosition(position);
  auto* collider = object->AddComponent<BoxCollider>();
  collider->size = size;
  collider->isTrigger = trigger;
  return object;
}

Rigidbody* PhysicsTest::Body(GameObject* object, bool gravity) {
  auto* body = object->AddComponent<Rigidbody>();
  body->useGravity = gravity;
  return body;
}

ContactLog* PhysicsTest::Listen(GameObject* object) {
  auto* listener = object->AddComponent<ContactLog>();
  // All listeners share this list, so their lines interleave in the order of the callbacks.
  listener->log = &log;
  return listener;
}

std::vector<std::string> PhysicsTest::Take() {
  std::vector<std::string> taken;
  // Swapping empties the log in place, so listeners' pointers to it stay valid.
  taken.swap(log);
  return taken;
}

}  // namespace physics_test
