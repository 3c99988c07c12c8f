// The physics world's per-step work on colliders and bodies: colliders to their transforms (only what
// changed), rigid bodies into Bullet and back, and the integration of bodies Bullet does not hold.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

using Mode = ColliderBody::Mode;

// A solid convex shape keeps a thin margin (Bullet's contacts are steadier with one); a trigger has
// none, so its overlaps start exactly at its surface.
constexpr float kSolidMargin = 0.01f;
constexpr float kMinimumMass = 1e-4f;

btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
glm::vec3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

glm::vec3 ColumnLengths(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// A turning transform's scale wobbles in the last bits; resizing a hull means a pass over its points.
bool SameScale(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.x, d.y, d.z}) <= 1e-5f * std::max({std::abs(b.x), std::abs(b.y), std::abs(b.z), 1e-6f});
}

glm::quat RotationOf(const glm::mat4& m, const glm::vec3& scale) {
  const glm::vec3 s = glm::max(scale, glm::vec3(1e-12f));
  return glm::normalize(
      glm::quat_cast(glm::mat3(glm::vec3(m[0]) / s.x, glm::vec3(m[1]) / s.y, glm::vec3(m[2]) / s.z)));
}

}  // namespace

bool PhysicsWorld::IsDriven(const Rigidbody& rb) const {
  const Collider* c = rb.shape.Get();
  return c && c->IsInWorld() && c->body->mode == Mode::Driven;
}

void PhysicsWorld::Sync(Collider& c) {
  ColliderBody& body = *c.body;
  if (c.ShapeOutdated()) RebuildShape(c);
  const Rigidbody* rb = body.rigidbody.Get();
  // A body moves with one collider, its first; any other collider on its object follows the transform.
  const bool dynamic = rb && rb->IsActiveAndEnabled() && !rb->isKinematic && rb->shape.Get() == &c;
  const int layer =
      c.gameObject->layer >= 0 && c.gameObject->layer < Layers::kCount ? c.gameObject->layer : 0;
  const Mode mode = masks[static_cast<size_t>(layer)] == 0 ? Mode::Outside
                    : dynamic                              ? Mode::Driven
                                                           : Mode::Following;
  const bool hasRigidbody = rb && rb->IsActiveAndEnabled();
  const bool changed = !body.configured || mode != body.mode || layer != body.layer ||
                       c.isTrigger != body.trigger || hasRigidbody != body.hasRigidbody ||
                       body.material != c.material.get() || body.maskStamp != masksStamp ||
                       (mode == Mode::Driven && std::max(rb->mass, kMinimumMass) != body.mass);
  if (changed) {
    body.hasRigidbody = hasRigidbody;
    Reinsert(c, static_cast<int>(mode), layer);
  }
  // Outside Bullet only bounds (as last placed) and the debug drawing read the pose.
  if (mode == Mode::Outside && !debugDrawing) return;
  const glm::mat4& world = c.transform->LocalToWorldMatrix();
  if (changed || !body.placed || world != body.world || c.ShapeSize() != body.size ||
      c.ShapeCentre() != body.centre)
    Place(c, world, changed || !body.placed);
}

void PhysicsWorld::Reinsert(Collider& c, int modeValue, int layer) {
  ColliderBody& body = *c.body;
  btRigidBody& rigid = *body.rigid;
  const auto mode = static_cast<Mode>(modeValue);
  if (body.inBullet) {
    bullet->World().removeRigidBody(&rigid);
    body.inBullet = false;
  }
  // Sized and weighed before Bullet sees it: Bullet sorts bodies into static and moving as they come in.
  body.shape->setMargin(c.isTrigger ? 0.0f : kSolidMargin);
  const glm::vec3 scale = ColumnLengths(c.transform->LocalToWorldMatrix());
  c.ScaleShape(*body.shape, scale);
  body.scale = scale;
  body.size = c.ShapeSize();
  body.mass = mode == Mode::Driven ? std::max(body.rigidbody->mass, kMinimumMass) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (mode == Mode::Driven) body.shape->calculateLocalInertia(body.mass, inertia);
  rigid.setMassProps(body.mass, inertia);
  rigid.updateInertiaTensor();
  int flags = rigid.getCollisionFlags() &
              ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_STATIC_OBJECT);
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (mode != Mode::Driven) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rigid.setCollisionFlags(flags);
  rigid.setUserIndex(body.hasRigidbody ? 1 : 0);  // read by the pair filter
  const PhysicsMaterial* material = c.material.get();
  rigid.setFriction(material ? material->friction : PhysicsMaterial::kDefaultFriction);
  rigid.setRestitution(material ? material->bounciness : 0.0f);
  body.mode = mode;
  body.layer = layer;
  body.trigger = c.isTrigger;
  body.material = material;
  body.maskStamp = masksStamp;
  body.configured = true;
  // Never asleep: a body at rest still meets triggers that come to it.
  rigid.forceActivationState(DISABLE_DEACTIVATION);
  const uint32_t mask = masks[static_cast<size_t>(layer)];
  if (mode != Mode::Outside) {
    bullet->World().addRigidBody(&rigid, static_cast<int>(1u << layer), static_cast<int>(mask));
    body.inBullet = true;
  }
}

void PhysicsWorld::Place(Collider& c, const glm::mat4& world, bool teleport) {
  ColliderBody& body = *c.body;
  btRigidBody& rigid = *body.rigid;
  const glm::vec3 scale = ColumnLengths(world);
  const glm::vec3 size = c.ShapeSize();
  if (!SameScale(scale, body.scale) || size != body.size) {
    c.ScaleShape(*body.shape, scale);
    body.scale = scale;
    body.size = size;
    if (body.mode == Mode::Driven) {
      btVector3 inertia(0, 0, 0);
      body.shape->calculateLocalInertia(body.mass, inertia);
      rigid.setMassProps(body.mass, inertia);
      rigid.updateInertiaTensor();
    }
  }
  const glm::vec3 centre = c.ShapeCentre();
  const glm::quat rotation = RotationOf(world, scale);
  const glm::vec3 origin = glm::vec3(world * glm::vec4(centre, 1));
  const btTransform pose(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(origin));
  rigid.setWorldTransform(pose);
  // A kinematic body's velocity comes from its last two poses; a jump (entering, teleporting) has none.
  if (teleport || body.mode == Mode::Driven) rigid.setInterpolationWorldTransform(pose);
  if (body.inBullet) bullet->World().updateSingleAabb(&rigid);
  body.world = world;
  body.centre = centre;
  body.placed = true;
}

void PhysicsWorld::Push(Rigidbody& rb, float dt) {
  ColliderBody& body = *rb.shape->body;
  btRigidBody& rigid = *body.rigid;
  rb.velocity *= 1.0f / (1.0f + std::max(rb.drag, 0.0f) * dt);
  rb.angularVelocity *= 1.0f / (1.0f + std::max(rb.angularDrag, 0.0f) * dt);
  rigid.setLinearVelocity(ToBullet(rb.velocity));
  rigid.setAngularVelocity(ToBullet(rb.angularVelocity));
  rigid.setGravity(ToBullet(rb.useGravity ? gravity : glm::vec3(0)));
  rigid.clearForces();
  rigid.applyCentralForce(ToBullet(rb.force));
  rigid.applyTorque(ToBullet(rb.torque));
  rb.force = rb.torque = glm::vec3(0);
  body.velocityBefore = rb.velocity;
  body.angularVelocityBefore = rb.angularVelocity;
}

void PhysicsWorld::Pull(Rigidbody& rb) {
  ColliderBody& body = *rb.shape->body;
  const btRigidBody& rigid = *body.rigid;
  const btTransform& pose = rigid.getWorldTransform();
  const btQuaternion q = pose.getRotation();
  const glm::quat rotation(q.w(), q.x(), q.y(), q.z());
  const glm::vec3 position = FromBullet(pose.getOrigin()) - rotation * (body.scale * body.centre);
  rb.transform->SetPosition(position);
  rb.transform->SetRotation(rotation);
  body.world = rb.transform->LocalToWorldMatrix();  // what was written is no teleport
  rb.velocity = FromBullet(rigid.getLinearVelocity());
  rb.angularVelocity = FromBullet(rigid.getAngularVelocity());
}

void PhysicsWorld::Integrate(Rigidbody& rb, float dt) {
  Transform& t = *rb.transform;
  glm::quat rotation = t.Rotation();
  const glm::vec3 offset = rb.centreOfMass == glm::vec3(0) ? glm::vec3(0) : t.LossyScale() * rb.centreOfMass;
  glm::vec3 centre = t.Position() + rotation * offset;
  const float mass = std::max(rb.mass, kMinimumMass);
  rb.velocity *= 1.0f / (1.0f + std::max(rb.drag, 0.0f) * dt);
  rb.angularVelocity *= 1.0f / (1.0f + std::max(rb.angularDrag, 0.0f) * dt);
  rb.velocity += ((rb.useGravity ? gravity : glm::vec3(0)) + rb.force / mass) * dt;
  // Without a shape to tell its inertia, a body turns as a ball of radius 0.5 would.
  rb.angularVelocity += rb.torque / (0.1f * mass) * dt;
  rb.force = rb.torque = glm::vec3(0);
  centre += rb.velocity * dt;
  const float speed = glm::length(rb.angularVelocity);
  if (speed > 0) rotation = glm::normalize(glm::angleAxis(speed * dt, rb.angularVelocity / speed) * rotation);
  t.SetPosition(centre - rotation * offset);
  t.SetRotation(rotation);
}

}  // namespace engine
