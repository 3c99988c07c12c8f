/*
 * Treats the pieces of a ring as one: Awake gathers them into a list, and gems, triggers and
 * splashes then reach them through it. Entries are handles, so each use first checks that the
 * piece still exists. A new splash is cloned under the top ring and then moved by PlaceDecal onto
 * a piece of this one.
 */
#include "gameplay/Obstacle.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/Vibration.h"
#include "gameplay/Part.h"
#include "gameplay/PlayGround.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "progress/Settings.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Obstacle, "Obstacle") {}

void Obstacle::Awake() {
  // One list for every ring of a level as it is built.
  thread_local std::vector<Part*> found;
  found.clear();
  gameObject->GetComponentsInChildren(found, true);
  parts.assign(found.begin(), found.end());
  defaultScale = transform->LocalScale();
  // Room for a splash that lands on the ring before it finds its piece.
  transform->ReserveChildren(static_cast<size_t>(transform->ChildCount()) + 2);
}

void Obstacle::EnableGem() {
  for (const engine::Handle<Part>& part : parts)
    if (Part* p = part.Get()) p->EnableGem();
}

void Obstacle::EnableCollider() {
  for (const engine::Handle<Part>& part : parts)
    if (Part* p = part.Get()) p->EnableCollider();
}

void Obstacle::SetObstacleScale(float factor) {
  const float swell = KelConfig::StaticData().obstacle.maxScaleUpFactorOnHeroEnter;
  // With a duration of 2 and a swell of 1.2, a factor of 1 gives t = 0.5 and 1.1 times
  // defaultScale. Starting from defaultScale keeps repeated calls from adding up.
  const float t = std::clamp(factor / KelConfig::Gameplay()->leniencyDuration, 0.0f, 1.0f);
  transform->SetLocalScale(glm::mix(defaultScale, defaultScale * swell, t));
}

void Obstacle::AddDecal(const engine::GameObject* decal, const glm::vec3& position, float lifeTime) {
  engine::GameObject* clone = engine::Instantiate(decal, TopTransform(), false);
  if (!clone) return;
  if (PlaceDecal(clone, position)) engine::Destroy(clone, lifeTime);
}

engine::Transform* Obstacle::TopTransform() {
  PlayGround* ground = PlayGround::Instance();
  if (!ground->Obstacles().empty())
    if (Obstacle* first = ground->Obstacles().front().Get()) return first->transform;
  return transform;
}

bool Obstacle::PlaceDecal(engine::GameObject* decal, const glm::vec3& position, bool feedback) {
  const float topY = PlayGround::Instance()->TopY();
  bool placed = false;
  for (const engine::Handle<Part>& handle : parts) {
    Part* part = handle.Get();
    // An exploded piece has left the ring for its own pivot and can no longer hold a splash.
    if (!part || part->exploded) continue;
    // Near means within half the diagonal of the piece's box: a box of 3 by 0 by 4 reaches 2.5
    // from its centre. These spheres can overlap, so several pieces may match.
    if (glm::distance(part->VisualCenter(), position) > glm::length(part->BondingBoxSize()) * 0.5f) continue;
    decal->transform->SetParent(part->transform, true);
    // Set after the parenting, in world space, so the piece's own position and turn do not shift
    // the splash.
    decal->transform->SetPosition({position.x, topY, position.z});
    placed = true;
  }
  if (!placed)
    engine::Log::Error("No near Part found for A Decal Particle, Obstacle: {} Decal: {}", gameObject->name,
                       decal->name);
  // From here on the feedback plays whether or not a piece was found.
  if (!feedback) return placed;
  if (Settings::Vibration()) Brimel::Vibration::Vibrate(KelConfig::StaticData().vibration.idleAnimating);
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().contact, 1);
  return placed;
}

}  // namespace Kel
