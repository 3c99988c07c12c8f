#include "platform/physics/BulletWorld.h"

#include <LinearMath/btAlignedAllocator.h>
#include <LinearMath/btQuickprof.h>

#include <algorithm>

#include "platform/core/RecycledBlocks.h"

namespace engine {

namespace {

btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}

btScalar LargerBounciness(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}

void SkipTriggerPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                      const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (BulletWorld::IsTrigger(*a) || BulletWorld::IsTrigger(*b)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet times every stage of every step in a profiler the engine never reads; these stand in for it.
void SkipProfileZone(const char*) {}
void SkipProfileZoneEnd() {}

// Bullet's memory comes from recycled blocks: the proxies, tree nodes, bodies, shapes and manifolds
// made and thrown away as rings turn on and off and debris flies stop reaching the heap. Set before
// main, so every block Bullet frees went through the same allocator.
void* TakeBulletBlock(size_t size) {
  return RecycledBlocks::Take(size);
}
void GiveBulletBlock(void* block) {
  RecycledBlocks::Give(block);
}
const bool bulletBlocksRecycled = (btAlignedAllocSetCustom(&TakeBulletBlock, &GiveBulletBlock), true);

}  // namespace

// Boxes of bodies that follow their transforms are refreshed by the physics world when they move; the
// solver only moves driven bodies, so only theirs need refreshing after it.
class BulletWorld::DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isStaticOrKinematicObject()) updateSingleAabb(body);
    }
  }
};

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
  const bool firstTrigger = IsTrigger(*first), secondTrigger = IsTrigger(*second);
  // Two triggers meet only when one has a rigid body (the user index says so).
  if (firstTrigger && secondTrigger) return first->getUserIndex() == 1 || second->getUserIndex() == 1;
  if (firstTrigger || secondTrigger) return true;
  return !first->isStaticOrKinematicObject() || !second->isStaticOrKinematicObject();
}

btDefaultCollisionConstructionInfo BulletWorld::PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

BulletWorld::BulletWorld() {
  btSetCustomEnterProfileZoneFunc(&SkipProfileZone);
  btSetCustomLeaveProfileZoneFunc(&SkipProfileZoneEnd);
  gCalculateCombinedFrictionCallback = &MeanFriction;
  gCalculateCombinedRestitutionCallback = &LargerBounciness;
  dispatcher.setNearCallback(&SkipTriggerPairs);
  world = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
  world->getPairCache()->setOverlapFilterCallback(&filter);
  // One object in and out at once: the broadphase's first blocks are taken now rather than when the
  // first ring turns on in play.
  btSphereShape probe(1);
  btCollisionObject object;
  object.setCollisionShape(&probe);
  world->addCollisionObject(&object);
  world->removeCollisionObject(&object);
  // The trees' stacks for walking pairs of nodes, which the first move of a body near others would make.
  for (btDbvt& tree : broadphase.m_sets) tree.m_stkStack.reserve(btDbvt::DOUBLE_STACKSIZE);
}

BulletWorld::~BulletWorld() = default;

}  // namespace engine
