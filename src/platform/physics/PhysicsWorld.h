// PhysicsWorld: the engine's physics on Bullet, one per engine (an engine system). At each fixed step
// (after the components' FixedUpdate): colliders that follow their transforms are moved to them (only
// those that moved or changed cost anything), rigid bodies are stepped or integrated and drive their
// transforms, then the contacts of the step are collected and sent (see ContactTracker). It also
// answers ray casts and sphere overlaps with layer masks, and draws collider outlines as debug lines
// (--physics-debug, or the F2 key).
//
// Only colliders in the world cost anything: a collider is in it while enabled on an active object of
// the live scene. Colliders on a layer that collides with nothing stay out of Bullet altogether (their
// rigid bodies are only integrated), so ray casts and overlaps do not see them either.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSettings.h"

namespace engine {

class BulletWorld;
class Collider;
class ContactTracker;
class ResourceStore;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr uint32_t kAllLayers = ~0u;

  explicit PhysicsWorld(ResourceStore& resources);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One step of `dt` seconds of game time, its contacts sent before it returns.
  void Step(float dt);

  const glm::vec3& Gravity() const { return gravity; }
  void SetGravity(const glm::vec3& value) { gravity = value; }

  // The layer collision matrix; a change takes effect at the next step.
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  // The mask of the named layers (unknown names are left out), for queries.
  [[nodiscard]] static uint32_t Mask(std::initializer_list<std::string_view> layerNames);

  // The nearest collider on a layer of `layerMask` that the ray from `origin` along `direction` meets
  // within `maxDistance`; triggers count unless `hitTriggers` is false.
  [[nodiscard]] bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             RaycastHit& hit, uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  // The colliders on a layer of `layerMask` that overlap the sphere, ordered by object id; returns how
  // many were added to `results` (which is cleared first).
  size_t OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& results,
                       uint32_t layerMask = kAllLayers, bool hitTriggers = true);

  bool DebugDrawing() const { return debugDrawing; }
  void SetDebugDrawing(bool value) { debugDrawing = value; }

  // What the world holds: colliders in it, those of them in Bullet's world, and enabled rigid bodies.
  size_t ColliderCount() const { return colliders.size(); }
  size_t BulletObjectCount() const;
  size_t BodyCount() const { return bodies.size(); }

  // The world bounds of a collider's shape where it was last placed.
  [[nodiscard]] Bounds BoundsOf(const Collider& collider) const;

  // Engine hooks.
  void BeginFrame() override;
  void FixedStep(float dt) override { Step(dt); }
  void Render() override;

 private:
  friend class Collider;
  friend class Rigidbody;

  void Add(Collider& collider);
  // Makes the collider's Bullet side (body and shape) without putting it in the world.
  void Prepare(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  void RebuildShape(Collider& collider);
  // Per step.
  void Sync(Collider& collider);
  void Reinsert(Collider& collider, int mode, int layer);
  void Place(Collider& collider, const glm::mat4& world, bool teleport);
  bool IsDriven(const Rigidbody& body) const;
  void Push(Rigidbody& body, float dt);
  void Pull(Rigidbody& body);
  void Integrate(Rigidbody& body, float dt);

  std::unique_ptr<BulletWorld> bullet;
  std::unique_ptr<ContactTracker> contacts;
  static constexpr size_t kReserved = 512;
  std::vector<Collider*> colliders;  // in the world; each knows its index
  std::vector<Rigidbody*> bodies;    // enabled rigid bodies; each knows its index
  LayerMasks masks;
  uint32_t masksStamp = 1;
  glm::vec3 gravity{0, -9.81f, 0};
  bool debugDrawing = false;
};

}  // namespace engine
