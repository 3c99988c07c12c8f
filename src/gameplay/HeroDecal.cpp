#include "gameplay/HeroDecal.h"

#include "gameplay/Obstacle.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PooledDecal.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(HeroDecal, "HeroDecal") {
  type.Field("toInstantiate", &HeroDecal::toInstantiate)
      .Field("lifeTime", &HeroDecal::lifeTime)
      .Field("poolSize", &HeroDecal::poolSize)
      .Message("Instantiate", &HeroDecal::Instantiate);
}

void HeroDecal::Instantiate() {
  if (!toInstantiate || !toInstantiate->Root()) return;
  auto& obstacles = PlayGround::Instance()->Obstacles();
  if (obstacles.empty()) return;
  Obstacle* top = obstacles.front().Get();
  if (!top) return;
  engine::GameObject* splash = Take(top->transform);
  if (!splash) return;
  auto* pooled = splash->GetComponent<PooledDecal>();
  // Placed on a piece it goes back after its lifetime; one that found no piece stays where it is.
  if (top->PlaceDecal(splash, transform->Position())) pooled->due = pooled->placedAt + lifeTime;
}

void HeroDecal::Awake() {
  // The whole pool is made with the hero, while the level is built, not at the first bounces.
  if (!toInstantiate || !toInstantiate->Root()) return;
  Reserve();
  while (pool.size() < static_cast<size_t>(poolSize))
    if (!Make(toInstantiate->Root(), pool.size())) break;
}

void HeroDecal::Reserve() {
  if (pool.capacity() >= static_cast<size_t>(poolSize)) return;
  pool.reserve(static_cast<size_t>(poolSize));
  // Room for the whole pool back home at once, so returning a splash never allocates.
  transform->ReserveChildren(static_cast<size_t>(transform->ChildCount() + poolSize));
}

PooledDecal* HeroDecal::Make(const engine::GameObject* original, size_t slot) {
  engine::GameObject* clone = engine::Instantiate(original, transform, false);
  if (!clone) return nullptr;
  clone->SetActive(false);
  auto* made = clone->AddComponent<PooledDecal>();
  made->home = transform;
  if (slot < pool.size())
    pool[slot] = made;
  else
    pool.emplace_back(made);
  return made;
}

engine::GameObject* HeroDecal::Take(engine::Transform* parent) {
  const engine::GameObject* original = toInstantiate ? toInstantiate->Root() : nullptr;
  if (!original) return nullptr;
  Reserve();
  // A free splash first, else a new one while the pool has room, else the oldest one out.
  PooledDecal* chosen = nullptr;
  PooledDecal* oldest = nullptr;
  size_t slot = pool.size();
  for (size_t i = 0; i < pool.size(); ++i) {
    PooledDecal* decal = pool[i].Get();
    if (!decal) {
      slot = i;  // lost with its piece or its obstacle: made again in its place
      continue;
    }
    if (!decal->InUse()) {
      chosen = decal;
      break;
    }
    if (!oldest || decal->placedAt < oldest->placedAt) oldest = decal;
  }
  if (!chosen && (slot < pool.size() || pool.size() < static_cast<size_t>(poolSize) || !oldest)) {
    chosen = Make(original, slot);
    if (!chosen) return nullptr;
  }
  if (!chosen) chosen = oldest;
  engine::Transform* t = chosen->transform;
  t->SetParent(parent, false);
  t->SetLocalPosition(original->transform->LocalPosition());
  t->SetLocalRotation(original->transform->LocalRotation());
  t->SetLocalScale(original->transform->LocalScale());
  chosen->placedAt = engine::Time::TimeSinceStart();
  chosen->due = -1;
  chosen->gameObject->SetActive(true);
  return chosen->gameObject;
}

}  // namespace Kel
