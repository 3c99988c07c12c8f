#include "gameplay/Part.h"

#include <glm/geometric.hpp>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "gameplay/ExtensionMethods.h"
#include "gameplay/Gem.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "gameplay/PooledDecal.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Fields.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Part, "Part") {
  type.Field("gemSpawnPos", &Part::gemSpawnPos)
      .Field("type", &Part::type)
      .Field("hasGem", &Part::hasGem)
      .Message("Explode", &Part::Explode);
}

namespace {

glm::vec3 RandomBetween(const glm::vec3& min, const glm::vec3& max) {
  return {engine::Random::Range(min.x, max.x), engine::Random::Range(min.y, max.y),
          engine::Random::Range(min.z, max.z)};
}

}  // namespace

void Part::Awake() {
  engine::Collider* own = GetComponent<engine::Collider>();
  // A piece made without a collider gets the hull of its mesh, so every piece can be hit.
  if (!own && GetComponent<engine::MeshFilter>()) own = gameObject->AddComponent<engine::MeshCollider>();
  if (own) own->isTrigger = true;
  trigger = own;
  shape = GetComponent<engine::MeshRenderer>();
  if (engine::MeshRenderer* renderer = shape.Get()) {
    glm::vec3 min, max;
    renderer->WorldBounds(min, max);
    bondingBoxSize = max - min;
  }
  ResetLayer();
  if (own) {
    own->SetEnabled(false);
    // Its physics side is made with the level, so the ring's turn to be hit costs play nothing.
    own->Prepare();
  }
  // Room for the splashes of the bounces, which are parented here in turn.
  transform->ReserveChildren(static_cast<size_t>(transform->ChildCount()) + 4);
}

glm::vec3 Part::VisualCenter() const {
  engine::MeshRenderer* renderer = shape.Get();
  if (!renderer) return transform->Position();
  glm::vec3 min, max;
  renderer->WorldBounds(min, max);
  return (min + max) * 0.5f;
}

void Part::ResetLayer() {
  gameObject->layer =
      type == PartType::Breakable ? PhysicsLayer::Part::Breakable : PhysicsLayer::Part::DeathZone;
}

void Part::EnableCollider() {
  if (engine::Collider* own = trigger.Get()) own->SetEnabled(true);
}

void Part::EnableGem() {
  engine::Transform* spot = gemSpawnPos.Get();
  if (!spot || !hasGem || type != PartType::Breakable) return;
  engine::GameObject* created = KelFactory::Rewards::CreateGems(spot);
  gem = created ? created->GetComponent<Gem>() : nullptr;
  PlayModel::stats.totalGems += 1;
}

void Part::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->gameObject->layer != PhysicsLayer::Hero) return;
  const bool proceeds =
      type == PartType::Breakable || (type == PartType::DeathZone && PlayModel::stats.isImortal);
  if (!proceeds || exploded) return;
  isCauseOfExplosion = true;
  if (engine::Transform* obstacle = transform->Parent()) obstacle->gameObject->BroadcastMessage("Explode");
  PlayGround::Instance()->ObstacleExploded();
}

void Part::Explode() {
  if (exploded) return;
  exploded = true;
  if (Gem* carried = gem.Get()) {
    if (isCauseOfExplosion)
      carried->Grabbed();
    else
      carried->Missed();
  }
  // Off the turning stack onto a pivot at the piece's own centre (pieces are modelled about the ring's
  // centre): the piece then spins and shrinks about itself, and physics alone moves it. The pivot is
  // the playground's, made with it and handed back when the piece is gone.
  const glm::vec3 center = VisualCenter();
  PlayGround* ground = PlayGround::Instance();
  engine::Transform* pivot = ground->Debris().Take(ground->transform, center);
  transform->SetParent(pivot, true);
  debris = pivot;
  const auto& explosion = KelConfig::StaticData().part.explosion;
  auto* body = pivot->gameObject->GetComponent<engine::Rigidbody>();
  body->angularVelocity = engine::Random::InsideUnitSphere() * explosion.angularVelocity;
  const auto& bound = center.x < 0 ? explosion.fromLeftVelocity : explosion.fromRightVelocity;
  body->velocity = RandomBetween(bound.min, bound.max);
  StartRoutine(DestroyRoutine());
}

engine::Routine Part::DestroyRoutine() {
  co_await engine::Wait::EndOfFrame();
  const auto& explosion = KelConfig::StaticData().part.explosion;
  gameObject->layer = PhysicsLayer::Part::Debris;
  if (engine::Collider* own = trigger.Get()) own->SetEnabled(false);
  if (!debris.Get()) co_return;
  // Gone at zero scale or after the lifetime (game time), whichever comes first; the scale runs out
  // first unless the explosion is tuned to shrink slowly.
  const double due = engine::Time::TimeSinceStart() + explosion.lifeTime;
  for (;;) {
    engine::Transform* pivot = debris.Get();
    if (!pivot) co_return;
    const glm::vec3 scale = pivot->LocalScale();
    if (glm::length(scale) == 0 || engine::Time::TimeSinceStart() >= due) {
      Dispose(pivot);
      co_return;
    }
    const float dt = engine::Time::DeltaTime();
    pivot->SetLocalScale(ExtensionMethods::MoveTowards(scale, glm::vec3(0), explosion.scaleDownSpeed * dt));
    co_await engine::Wait::Realtime(dt);
  }
}

void Part::Dispose(engine::Transform* pivot) {
  // The splashes lying on the piece go back to their pool rather than down with it; the piece leaves
  // its pivot (gone at the frame's end), and the pivot goes back to the playground's pool.
  PooledDecal::ReturnAllOn(transform);
  PlayGround* ground = PlayGround::Instance();
  transform->SetParent(ground->transform, true);
  engine::Destroy(gameObject);
  debris = nullptr;
  ground->Debris().Give(pivot);
}

}  // namespace Kel
