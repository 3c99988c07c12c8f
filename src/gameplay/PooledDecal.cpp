/*
 * Uses the object's own active flag as the mark of being in use, so no second flag can disagree
 * with it. Return clears that flag, and Update calls Return once the due time is reached.
 */
#include "gameplay/PooledDecal.h"

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(PooledDecal, "PooledDecal") {}

bool PooledDecal::InUse() const {
  return gameObject->ActiveSelf();
}

void PooledDecal::Return() {
  engine::Transform* holder = home.Get();
  if (!holder) {
    engine::Destroy(gameObject);
    return;
  }
  // Disarms the timer, so an old deadline cannot end the next use early.
  due = -1;
  gameObject->SetActive(false);
  transform->SetParent(holder, false);
}

void PooledDecal::ReturnAllOn(engine::Transform* piece) {
  if (!piece) return;
  // From the end: each return takes the child out of this list.
  for (int i = piece->ChildCount() - 1; i >= 0; --i)
    if (auto* decal = piece->GetChild(i)->gameObject->GetComponent<PooledDecal>()) decal->Return();
}

void PooledDecal::Update() {
  if (due >= 0 && engine::Time::TimeSinceStart() >= due) Return();
}

}  // namespace Kel
