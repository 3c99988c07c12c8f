/*
 * Declares the saved fields, gathers forces for the coming step and joins or leaves the physics
 * world as the component is enabled or disabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Fields.h"

namespace engine {

// Pending forces and the links to the world are not declared, so JSON and clones do not carry
// them.
ENGINE_DEFINE_TYPE(Rigidbody, "Rigidbody") {
  type.Field("mass", &Rigidbody::mass)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag);
}

void Rigidbody::AddForce(const glm::vec3& value, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force += value;
      break;
    case ForceMode::Impulse:
      // Spread over one step: an impulse of 2 at a step of 0.02 becomes a force of 100, which over
      // that step adds up to 2 again.
      force += value / Time::FixedDeltaTime();
      break;
    case ForceMode::VelocityChange:
      velocity += value;
      break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& value, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      torque += value;
      break;
    case ForceMode::Impulse:
      torque += value / Time::FixedDeltaTime();
      break;
    case ForceMode::VelocityChange:
      angularVelocity += value;
      break;
  }
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = ServiceIfAny<PhysicsWorld>()) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = ServiceIfAny<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace engine
