// PhysicsFixture: a headless engine on the real resources (so the project's layers) stepped one fixed
// step per frame, objects with colliders made in a line, and a component that writes every contact it
// hears to a shared log ("Ball enter Zone"), with hooks for handlers that act mid-dispatch.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestApp.h"

namespace physics_test {

class ContactLog final : public engine::Component {
  ENGINE_OBJECT(ContactLog, engine::Component)

 public:
  std::vector<std::string>* log = nullptr;
  std::function<void(engine::Collider*)> onEnter, onStay;
  std::function<void(const engine::Collision&)> onCollision;
  std::vector<engine::Collision> collisions;
  std::vector<float> stayDeltaTimes;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Write(const char* what, engine::Collider* other);
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  engine::PhysicsWorld& World() { return *engine::ServiceIfAny<engine::PhysicsWorld>(); }
  // One frame of exactly one fixed step.
  void Step(int steps = 1) { app.Step(steps, kStep); }

  // New objects with these names, the first name on the lowest object id: contacts are sent by
  // object id, so this fixes the order a step's log lists them in.
  std::vector<engine::GameObject*> Objects(std::initializer_list<const char*> names);
  engine::GameObject* Sphere(engine::GameObject* object, const glm::vec3& position, float radius,
                             bool trigger = false);
  engine::GameObject* Box(engine::GameObject* object, const glm::vec3& position, const glm::vec3& size,
                          bool trigger = false);
  engine::GameObject* Sphere(const std::string& name, const glm::vec3& position, float radius,
                             bool trigger = false) {
    return Sphere(engine::GameObject::Create(name), position, radius, trigger);
  }
  engine::GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                          bool trigger = false) {
    return Box(engine::GameObject::Create(name), position, size, trigger);
  }
  engine::Rigidbody* Body(engine::GameObject* object, bool gravity = true);
  ContactLog* Listen(engine::GameObject* object);
  // The log entries, then the log cleared.
  std::vector<std::string> Take();

  testing_support::TestApp app;
  std::vector<std::string> log;
};

}  // namespace physics_test
