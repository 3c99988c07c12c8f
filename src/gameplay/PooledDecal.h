// PooledDecal: marks a splash that belongs to a hero's pool of decals. Once its time is up, or when the
// piece it lies on is thrown away, it goes back to the pool (hidden under its home) instead of being
// destroyed, so bounces reuse the same few splashes and never allocate.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Kel {

class PooledDecal : public engine::Component {
  ENGINE_OBJECT(PooledDecal, engine::Component)

 public:
  engine::Handle<engine::Transform> home;  // where the pool keeps it while unused
  double placedAt = 0;                     // game time it was last shown
  double due = -1;                         // game time it goes back; below 0, it stays out

  bool InUse() const;
  // Hides it under its home, ready to be taken again; without a home it is destroyed.
  void Return();
  // Returns every pooled decal lying directly on `piece`, before the piece is destroyed.
  static void ReturnAllOn(engine::Transform* piece);

  void Update() override;
};

}  // namespace Kel
