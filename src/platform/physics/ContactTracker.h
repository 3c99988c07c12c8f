// ContactTracker: the contacts of each fixed step. After the step it works out which trigger pairs
// overlap (each candidate pair of Bullet's broadphase tested exactly, so an exit comes at the first
// step apart) and which solid pairs began touching, compares them with the last step, and sends
// OnTriggerEnter / OnTriggerStay / OnTriggerExit and OnCollisionEnter to the enabled components of
// both objects. Everything is collected first and sent by receiving object id (then enter/stay/exit
// order, then the other object's id), so handlers may destroy, disable, move or re-layer anything: each
// entry is resolved again when it is sent, one whose object is gone is skipped, and an enter or stay
// whose collider has left the world meanwhile is dropped.
//
// A collider that leaves the world (disabled, its object deactivated, or destroyed) while it overlaps
// triggers ends those overlaps: the exits are sent with the next step's contacts, to both objects if
// they still exist. The exit names the collider that left while it exists; when it was destroyed the
// surviving side hears OnTriggerExit(nullptr).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Object.h"

class btCollisionObject;

namespace engine {

class BulletWorld;
class Collider;

class ContactTracker {
 public:
  // Room made up front for the contacts of a busy step, so play does not grow the lists.
  static constexpr size_t kReserved = 64;
  ContactTracker();

  // Works out this step's contacts from Bullet's state after the step.
  void Collect(BulletWorld& bullet);
  // Sends what Collect found (and the exits of colliders that left since).
  void Dispatch();
  // A collider left the world: its trigger overlaps end with an exit at the next dispatch.
  void Forget(ObjectId collider);

  size_t TriggerPairCount() const { return overlaps.size(); }

 private:
  struct Pair {
    ObjectId a, b;              // the colliders, a before b
    ObjectId objectA, objectB;  // their objects
  };
  enum class Kind : uint8_t { Exit, Enter, Stay, CollisionEnter };
  struct Event {
    ObjectId receiver;  // the object told
    ObjectId own;       // its collider in the pair
    ObjectId other;     // the other collider
    ObjectId otherObject;
    Kind kind;
    glm::vec3 point, normal, relativeVelocity;  // collisions, seen from the receiver
  };
  struct Touch {
    Pair pair;
    glm::vec3 point, normalOnB, velocityOfAMinusB;
  };

  static Pair MakePair(const Collider& a, const Collider& b);
  static bool Before(const Pair& x, const Pair& y);
  void AddEvents(const Pair& pair, Kind kind);
  void AddCollision(const Touch& touch);
  void CollectTriggers(BulletWorld& bullet);
  void CollectTouches(BulletWorld& bullet);
  void Send(const Event& event);

  std::vector<Pair> overlaps, overlapsBefore;  // trigger pairs, sorted
  std::vector<Touch> touches;                  // solid pairs touching this step, sorted
  std::vector<Pair> touchingBefore;            // sorted
  std::vector<Pair> leftWorld;                 // overlaps ended by a collider leaving the world
  std::vector<Event> events;
};

}  // namespace engine
