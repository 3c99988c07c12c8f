/*
 * Turns Bullet's state after a step into a sorted list of events, then delivers them to
 * components. Collect gathers the trigger overlaps and solid touches, compares them with the lists
 * kept from the step before, and leaves the new ones as the next baseline; Dispatch then hands
 * each event to Send. Forget edits those baselines between steps. The comparisons rest on one
 * canonical pair order, so the lists they search or merge must stay sorted by Before.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"

namespace engine {

namespace {

bool IdBefore(ObjectId x, ObjectId y) {
  // The generation only breaks ties between ids that share an index: {3,1} comes before {3,2}, and
  // both before {4,0}.
  return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

Collider* ColliderOf(const btCollisionObject* object) {
  // The pointer comes back as void*, so it must have been stored as a Collider*; the cast cannot
  // adjust a pointer to another class.
  return static_cast<Collider*>(object->getUserPointer());
}

// Whether a trigger pair overlaps now: any contact at or below zero distance.
struct OverlapProbe final : btCollisionWorld::ContactResultCallback {
  bool overlapping = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() <= 0) overlapping = true;
    return 0;
  }
};

}  // namespace

ContactTracker::ContactTracker() {
  for (auto* list : {&overlaps, &overlapsBefore, &touchingBefore, &leftWorld}) list->reserve(kReserved);
  touches.reserve(kReserved);
  // Twice the room of the pair lists, as a pair yields one event for each side.
  events.reserve(2 * kReserved);
}

// Puts the lower collider id first, whichever order Bullet gives, so the same two colliders
// compare equal from step to step. The object ids swap along with them.
ContactTracker::Pair ContactTracker::MakePair(const Collider& a, const Collider& b) {
  const ObjectId x = a.GetInstanceId(), y = b.GetInstanceId();
  const ObjectId ox = a.gameObject->GetInstanceId(), oy = b.gameObject->GetInstanceId();
  return IdBefore(x, y) ? Pair{x, y, ox, oy} : Pair{y, x, oy, ox};
}

// Only the collider ids count; the object ids are carried along and never compared.
bool ContactTracker::Before(const Pair& x, const Pair& y) {
  if (x.a != y.a) return IdBefore(x.a, y.a);
  return IdBefore(x.b, y.b);
}

void ContactTracker::CollectTriggers(BulletWorld& bullet) {
  overlaps.clear();
  btBroadphasePairArray& pairs = bullet.World().getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (!BulletWorld::IsTrigger(*a) && !BulletWorld::IsTrigger(*b)) continue;
    // A new probe for each pair, since its flag is only ever set. The test is needed because a
    // broadphase pair only means that the bounding boxes meet.
    OverlapProbe probe;
    bullet.World().contactPairTest(a, b, probe);
    if (probe.overlapping) overlaps.push_back(MakePair(*ColliderOf(a), *ColliderOf(b)));
  }
  std::sort(overlaps.begin(), overlaps.end(), &Before);
}

void ContactTracker::CollectTouches(BulletWorld& bullet) {
  touches.clear();
  btCollisionDispatcher& dispatcher = bullet.Dispatcher();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    // Bullet can keep a manifold without points while the two boxes still overlap.
    if (manifold->getNumContacts() == 0) continue;
    const Collider* a = ColliderOf(manifold->getBody0());
    const Collider* b = ColliderOf(manifold->getBody1());
    const Pair pair = MakePair(*a, *b);
    // A pair keeps touching while its manifold has points; it starts touching at a point that meets.
    const bool before = std::binary_search(touchingBefore.begin(), touchingBefore.end(), pair, &Before);
    int deepest = 0;
    for (int p = 1; p < manifold->getNumContacts(); ++p)
      if (manifold->getContactPoint(p).getDistance() < manifold->getContactPoint(deepest).getDistance())
        deepest = p;
    const btManifoldPoint& point = manifold->getContactPoint(deepest);
    // The deepest point has the smallest distance, so if it is above zero no point meets. At 0.004
    // a new pair is skipped and stays new for the next step, while a known pair is kept, so a tiny
    // gap does not fire a second enter.
    if (!before && point.getDistance() > 0) continue;
    // Velocity of the body at the contact: linear plus spin cross offset, so a spin of (0,0,2) at
    // offset (1,0,0) adds (0,2,0). A driven body uses the values saved before the step, as the
    // solver has already changed the current ones.
    auto velocity = [](const Collider& c, const btVector3& at) {
      const ColliderBody& body = *c.body;
      const glm::vec3 offset = ToGlm(at - body.rigid->getCenterOfMassPosition());
      if (body.mode == ColliderBody::Mode::Driven)
        return body.velocityBefore + glm::cross(body.angularVelocityBefore, offset);
      return ToGlm(body.rigid->getLinearVelocity()) +
             glm::cross(ToGlm(body.rigid->getAngularVelocity()), offset);
    };
    const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
    Touch touch{MakePair(*a, *b), ToGlm(at), ToGlm(point.m_normalWorldOnB),
                velocity(*a, at) - velocity(*b, at)};
    if (touch.pair.a != a->GetInstanceId()) {  // the pair lists b first: see it from b's side
      touch.normalOnB = -touch.normalOnB;
      touch.velocityOfAMinusB = -touch.velocityOfAMinusB;
    }
    touches.push_back(touch);
  }
  std::sort(touches.begin(), touches.end(),
            [](const Touch& x, const Touch& y) { return Before(x.pair, y.pair); });
}

void ContactTracker::AddEvents(const Pair& pair, Kind kind) {
  events.push_back({pair.objectA, pair.a, pair.b, pair.objectB, kind, {}, {}, {}});
  events.push_back({pair.objectB, pair.b, pair.a, pair.objectA, kind, {}, {}, {}});
}

void ContactTracker::AddCollision(const Touch& t) {
  // Seen from a: the normal points from b toward a, the velocity is a's minus b's.
  events.push_back({t.pair.objectA, t.pair.a, t.pair.b, t.pair.objectB, Kind::CollisionEnter, t.point,
                    t.normalOnB, t.velocityOfAMinusB});
  // The other side hears both vectors reversed: if a's relative velocity is (0,-5,0), b's is
  // (0,5,0).
  events.push_back({t.pair.objectB, t.pair.b, t.pair.a, t.pair.objectA, Kind::CollisionEnter, t.point,
                    -t.normalOnB, -t.velocityOfAMinusB});
}

void ContactTracker::Collect(BulletWorld& bullet) {
  CollectTriggers(bullet);
  CollectTouches(bullet);
  events.clear();
  // Forget took these pairs out of overlapsBefore, so one that overlaps again also comes out of
  // the merge as an Enter; the sort below puts its Exit first.
  for (const Pair& pair : leftWorld) AddEvents(pair, Kind::Exit);
  leftWorld.clear();
  // Both lists are sorted: one merge finds what began, what lasted and what ended.
  size_t i = 0, j = 0;
  // With P < Q < R, now {P, R} and before {P, Q}: P gives Stay, Q gives Exit, R gives Enter.
  while (i < overlaps.size() || j < overlapsBefore.size()) {
    if (j == overlapsBefore.size() || (i < overlaps.size() && Before(overlaps[i], overlapsBefore[j]))) {
      AddEvents(overlaps[i++], Kind::Enter);
    } else if (i == overlaps.size() || Before(overlapsBefore[j], overlaps[i])) {
      AddEvents(overlapsBefore[j++], Kind::Exit);
    } else {
      AddEvents(overlaps[i++], Kind::Stay);
      ++j;
    }
  }
  // Must run before touchingBefore is refilled below, or no touch would look new.
  for (const Touch& touch : touches)
    if (!std::binary_search(touchingBefore.begin(), touchingBefore.end(), touch.pair, &Before))
      AddCollision(touch);
  overlapsBefore.swap(overlaps);
  touchingBefore.clear();
  // The touches are already sorted by pair, so this list needs no sort for the next binary search.
  for (const Touch& touch : touches) touchingBefore.push_back(touch.pair);
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    if (!(x.receiver == y.receiver)) return IdBefore(x.receiver, y.receiver);
    // The order of the enumerators in Kind decides the order of delivery, so rearranging them
    // changes what handlers hear first.
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.otherObject != y.otherObject) return IdBefore(x.otherObject, y.otherObject);
    return IdBefore(x.other, y.other);
  });
}

void ContactTracker::Forget(ObjectId collider) {
  auto involves = [collider](const Pair& p) { return p.a == collider || p.b == collider; };
  for (const Pair& pair : overlapsBefore)
    if (involves(pair)) leftWorld.push_back(pair);
  // Erasing the pair also keeps its exit single: if its second collider leaves too, that call no
  // longer finds it. The erase preserves order, so the list stays sorted.
  overlapsBefore.erase(std::remove_if(overlapsBefore.begin(), overlapsBefore.end(), involves),
                       overlapsBefore.end());
  // Touches end without an event, but dropping them lets a collider that comes back report a new
  // collision.
  touchingBefore.erase(std::remove_if(touchingBefore.begin(), touchingBefore.end(), involves),
                       touchingBefore.end());
}

void ContactTracker::Dispatch() {
  // Handlers cannot add to this list: a collider leaving the world adds its exits to leftWorld.
  for (size_t i = 0; i < events.size(); ++i) Send(events[i]);
  events.clear();
}

void ContactTracker::Send(const Event& event) {
  auto* receiver = dynamic_cast<GameObject*>(Object::Resolve(event.receiver));
  if (!receiver || receiver->IsDestroyRequested()) return;
  auto* own = dynamic_cast<Collider*>(Object::Resolve(event.own));
  auto* other = dynamic_cast<Collider*>(Object::Resolve(event.other));
  // An Exit passes even when a collider is gone or out of the world, since that may be what caused
  // it.
  if (event.kind != Kind::Exit && (!own || !other || !own->IsInWorld() || !other->IsInWorld())) return;
  // A handler may destroy the receiver, so the loop tests this handle before it reads the
  // component list again.
  const Handle<GameObject> alive(receiver);
  const Handle<Collider> otherAlive(other);
  Collision collision{other, event.point, event.normal, event.relativeVelocity};
  // An index walk: handlers may add or remove components of this object.
  for (size_t i = 0; alive && i < receiver->Components().size(); ++i) {
    Component* c = receiver->Components()[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    // Looked up again for each component, since the previous handler may have destroyed the other
    // collider; an Exit then passes null, while other kinds stop here.
    other = otherAlive.Get();
    if (event.kind != Kind::Exit && !other) return;
    switch (event.kind) {
      case Kind::Exit:
        c->OnTriggerExit(other);
        break;
      case Kind::Enter:
        c->OnTriggerEnter(other);
        break;
      case Kind::Stay:
        c->OnTriggerStay(other);
        break;
      case Kind::CollisionEnter:
        collision.collider = other;
        c->OnCollisionEnter(collision);
        break;
    }
  }
}

}  // namespace engine
