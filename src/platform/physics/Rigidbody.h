// Rigidbody: makes its object a moving body that drives its transform: mass, gravity, velocity and
// angular velocity (world space, radians per second), drag, forces and torques. A kinematic body is not
// moved by physics: its collider follows the transform as a collider without a body does. The body's
// centre of mass is the centre of the first collider on its object (enabled or not), else the
// object's origin; that collider is the body's shape in contacts, any other collider on the object
// follows the transform. A body whose collider is not in the world, or whose layer collides with nothing
// (flying debris), is only integrated: it keeps moving and turning but touches nothing.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class Collider;

// How AddForce and AddTorque read their argument: a force applied over the step, an impulse applied at
// once, or a change of velocity applied at once whatever the mass.
enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody final : public Component {
  ENGINE_OBJECT(Rigidbody, Component)

 public:
  float mass = 1;
  bool useGravity = true;
  bool isKinematic = false;
  glm::vec3 velocity{0};
  glm::vec3 angularVelocity{0};
  float drag = 0;  // velocity lost per second: v *= 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  glm::vec3 force{0}, torque{0};  // this step's forces; impulses are folded in as force / dt
  int32_t index = -1;             // position in the world's list of bodies
  Handle<Collider> shape;         // the collider that places the centre of mass
  glm::vec3 centreOfMass{0};      // in the object's space, unscaled
};

}  // namespace engine
