// DebrisPool: the pivots that exploded pieces fly on (a scene object with a rigid body of mass 10 and
// no gravity, on the debris layer), made when the playground first loads and handed out again and again,
// so a ring that bursts in play makes no objects. A pivot taken hangs under the playground; one given
// back waits, inactive, under the pool. The pool lives on the playground across its loads.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Kel {

class DebrisPool : public engine::Component {
  ENGINE_OBJECT(DebrisPool, engine::Component)

 public:
  // Pivots kept ready: rings of 12 pieces in flight at once (a piece flies for about a second and a
  // pressing ball breaks a ring every few frames).
  static constexpr int kReady = 16 * 12;

  // An active pivot under `parent` at the world position `at`, unturned and at full scale, at rest.
  engine::Transform* Take(engine::Transform* parent, const glm::vec3& at);
  // Back to the pool, inactive; what still hangs on it is destroyed first.
  void Give(engine::Transform* pivot);
  // Gives back every pivot handed out (before the playground throws its children away).
  void Reclaim();
  // Makes pivots until `count` wait in the pool.
  void Fill(int count);
  int Waiting() const { return static_cast<int>(waiting.size()); }

 private:
  engine::Transform* Make();
  std::vector<engine::Handle<engine::Transform>> waiting;
  std::vector<engine::Handle<engine::Transform>> out;
};

}  // namespace Kel
