// The physics world's queries (ray casts, sphere overlaps, bounds) and its debug drawing.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

btVector3 QueryVector(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

// A body's filter group is the single bit of its layer, given when it was inserted, so this tests
// the layer against the query's mask. The body's own collision mask plays no part: a query can
// find layers that collide with little else.
bool WantsObject(const btBroadphaseProxy* proxy, uint32_t layerMask, bool hitTriggers) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0 &&
         (hitTriggers || !BulletWorld::IsTrigger(*object));
}

struct RayProbe final : btCollisionWorld::ClosestRayResultCallback {
  RayProbe(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
  // Replaces Bullet's two-way group and mask test, so the probe needs no filter group of its own.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return WantsObject(proxy, layerMask, hitTriggers);
  }
  uint32_t layerMask;
  bool hitTriggers;
};

// Gathers the colliders behind the contacts, not the contacts themselves. It holds references to
// the query object and the result list, so both must outlive the contactTest call.
struct SphereProbe final : btCollisionWorld::ContactResultCallback {
  SphereProbe(const btCollisionObject& q, std::vector<Collider*>& out, uint32_t mask, bool triggers)
      : query(q), results(out), layerMask(mask), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return WantsObject(proxy, layerMask, hitTriggers);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet can report pairs that are close but still apart, with a positive distance. Exactly
    // touching, at distance 0, counts as an overlap.
    if (point.getDistance() > 0) return 0;
    // The query object can arrive as either side of the pair; the other side is the hit.
    const btCollisionObject* hit =
        a->getCollisionObject() == &query ? b->getCollisionObject() : a->getCollisionObject();
    auto* collider = static_cast<Collider*>(hit->getUserPointer());
    // One collider can yield several contact points, but is listed once.
    if (collider && std::find(results.begin(), results.end(), collider) == results.end())
      results.push_back(collider);
    return 0;
  }
  const btCollisionObject& query;
  std::vector<Collider*>& results;
  uint32_t layerMask;
  bool hitTriggers;
};

// The order of the tests matters: a trigger outside Bullet gets the outside colour, and a driven
// trigger gets the trigger colour.
Color OutlineColour(const ColliderBody& body) {
  if (body.mode == ColliderBody::Mode::Outside) return Color::Hex(0x9AA0A6);
  if (body.trigger) return Color::Hex(0xFFD23F);
  if (body.mode == ColliderBody::Mode::Driven) return Color::Hex(0xFF7A3D);
  return Color::Hex(0x3FE0FF);
}

glm::mat4 PoseMatrix(const btTransform& pose) {
  glm::mat4 m(1.0f);
  // Bullet writes 16 floats column by column, which is how glm lays out a mat4.
  pose.getOpenGLMatrix(&m[0][0]);
  return m;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, uint32_t layerMask, bool hitTriggers) {
  const float length = glm::length(direction);
  if (length <= 0 || maxDistance <= 0) return false;
  // The direction may have any length above zero: (0, 0, 4) with a maxDistance of 10 ends the ray
  // 10 units along z.
  const glm::vec3 end = origin + direction / length * maxDistance;
  RayProbe probe(QueryVector(origin), QueryVector(end), layerMask, hitTriggers);
  bullet->World().rayTest(probe.m_rayFromWorld, probe.m_rayToWorld, probe);
  // On a miss `hit` keeps what the caller had in it.
  if (!probe.hasHit()) return false;
  hit.collider = static_cast<Collider*>(probe.m_collisionObject->getUserPointer());
  hit.point = {probe.m_hitPointWorld.x(), probe.m_hitPointWorld.y(), probe.m_hitPointWorld.z()};
  hit.normal = {probe.m_hitNormalWorld.x(), probe.m_hitNormalWorld.y(), probe.m_hitNormalWorld.z()};
  // The fraction is 0 at the origin and 1 at `end`: 0.25 with a maxDistance of 10 gives 2.5.
  hit.distance = probe.m_closestHitFraction * maxDistance;
  return true;
}

size_t PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& results,
                                   uint32_t layerMask, bool hitTriggers) {
  // Cleared before the radius is checked, so a rejected query leaves no old results behind.
  results.clear();
  if (radius <= 0) return 0;
  btSphereShape sphere(radius);
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), QueryVector(centre)));
  SphereProbe probe(query, results, layerMask, hitTriggers);
  bullet->World().contactTest(&query, probe);
  // Sorted by instance id, so the order does not depend on the order in which Bullet reports
  // contacts.
  std::sort(results.begin(), results.end(), [](const Collider* a, const Collider* b) {
    const ObjectId x = a->GetInstanceId(), y = b->GetInstanceId();
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
  });
  return results.size();
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) const {
  const ColliderBody* body = collider.body.get();
  // A collider that was not placed yet gets empty bounds: a single point at its transform, or at
  // the origin without one.
  if (!body || !body->placed) {
    const glm::vec3 at = collider.transform ? collider.transform->Position() : glm::vec3(0);
    return {at, at};
  }
  btVector3 low, high;
  body->shape->getAabb(body->rigid->getWorldTransform(), low, high);
  return {{low.x(), low.y(), low.z()}, {high.x(), high.y(), high.z()}};
}

void PhysicsWorld::Render() {
  if (!debugDrawing) return;
  // Add gives a collider its body before listing it, so the body can be read unchecked. Colliders
  // outside Bullet are drawn too; Sync keeps their pose current while debug drawing is on.
  for (Collider* c : colliders) {
    const ColliderBody& body = *c->body;
    c->DrawShape(PoseMatrix(body.rigid->getWorldTransform()), body.scale, OutlineColour(body));
  }
}

}  // namespace engine
