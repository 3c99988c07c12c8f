/*
 * Awake builds two grids under this object, one of ball skins and one of effects carried round in
 * circles, and Update then runs a repeating cycle on the skins. In each cycle Burst plays the
 * burst that matches each ball and hides the ball, and Update shows the balls again after
 * burstHidden. The visuals list ties the two phases together: its entries follow the order of
 * balls, and Burst pairs them with bursts by index.
 */
#include "showcase/ShowcaseGallery.h"

#include <string>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "showcase/ShowcaseSpin.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ShowcaseGallery, "ShowcaseGallery") {
  type.Field("balls", &ShowcaseGallery::balls);
  type.Field("bursts", &ShowcaseGallery::bursts);
  type.Field("splashes", &ShowcaseGallery::splashes);
  type.Field("effects", &ShowcaseGallery::effects);
  type.Field("pad", &ShowcaseGallery::pad);
  type.Field("padMaterial", &ShowcaseGallery::padMaterial);
  type.Field("carrier", &ShowcaseGallery::carrier);
  type.Field("carrierMaterial", &ShowcaseGallery::carrierMaterial);
  type.Field("ballColumns", &ShowcaseGallery::ballColumns);
  type.Field("effectColumns", &ShowcaseGallery::effectColumns);
  type.Field("ballCell", &ShowcaseGallery::ballCell);
  type.Field("effectCell", &ShowcaseGallery::effectCell);
  type.Field("orbitRadius", &ShowcaseGallery::orbitRadius);
  type.Field("orbitSpeed", &ShowcaseGallery::orbitSpeed);
  type.Field("burstPeriod", &ShowcaseGallery::burstPeriod);
  type.Field("burstHidden", &ShowcaseGallery::burstHidden);
}

namespace {

engine::GameObject* Child(engine::Transform* parent, const std::string& name, const glm::vec3& position) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform->SetParent(parent, false);
  object->transform->SetLocalPosition(position);
  return object;
}

void AddRenderer(engine::GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material) {
  object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  object->AddComponent<engine::MeshRenderer>()->material = std::move(material);
}

engine::GameObject* Clone(const std::shared_ptr<engine::Prefab>& prefab, engine::Transform* parent,
                          const glm::vec3& position) {
  // Gives null for an unset or empty prefab, so a gap in a configured list leaves a gap in the
  // grid; callers that use the clone check for it.
  if (!prefab || !prefab->Root()) return nullptr;
  engine::GameObject* clone = engine::Instantiate(prefab->Root(), parent, false);
  clone->transform->SetLocalPosition(position);
  return clone;
}

// Where cell `index` of a grid with `columns` columns of `size` (width, height) lies, rows going down
// from `top`. The camera looks toward -z, so its right is -x: the first column goes to +x.
glm::vec3 CellAt(int index, int columns, const glm::vec2& size, float top) {
  // With 4 columns of width 1, index 5 is column 1 of row 1, so x is 1.5 - 1 = 0.5 and y is one
  // cell height below top.
  const int column = index % columns, row = index / columns;
  return {(0.5f * static_cast<float>(columns - 1) - static_cast<float>(column)) * size.x,
          top - static_cast<float>(row) * size.y, 0};
}

}  // namespace

void ShowcaseGallery::Awake() {
  // Rounds up so that a partly filled row counts: 10 balls in 4 columns give 13 / 4 = 3 rows.
  const int ballRows = (static_cast<int>(balls.size()) + ballColumns - 1) / std::max(1, ballColumns);
  const int effectRows = (static_cast<int>(effects.size()) + effectColumns - 1) / std::max(1, effectColumns);
  // The skins above, the effects below, the whole grid centred on this object.
  const float height =
      static_cast<float>(ballRows) * ballCell.y + static_cast<float>(effectRows) * effectCell.y;
  const float top = 0.5f * height - ballCell.y;
  visuals.reserve(balls.size());
  for (size_t i = 0; i < balls.size(); ++i) {
    engine::GameObject* cell = Child(transform, "Skin_" + std::to_string(i),
                                     CellAt(static_cast<int>(i), ballColumns, ballCell, top));
    if (pad) AddRenderer(Child(cell->transform, "Pad", {0, -0.05f, 0}), pad, padMaterial);
    if (i < splashes.size()) Clone(splashes[i], cell->transform, {0.08f, 0.002f, 0.05f});
    // A ball that could not be cloned still takes an entry, which keeps the later indices in step
    // with bursts.
    visuals.emplace_back(Clone(balls[i], cell->transform, {0, 0, 0}));
  }
  // Steps from the last ball row down by half a cell of each kind. Two ball rows of height 1 and
  // one effect row of height 2 give height 4, top 1, last ball row 0 and effectsTop -1.5.
  const float effectsTop =
      top - static_cast<float>(ballRows - 1) * ballCell.y - 0.5f * ballCell.y - 0.5f * effectCell.y;
  for (size_t i = 0; i < effects.size(); ++i) {
    engine::GameObject* pivot = Child(transform, "Effect_" + std::to_string(i),
                                      CellAt(static_cast<int>(i), effectColumns, effectCell, effectsTop));
    // The pivot turns about z while the ball sits orbitRadius away from it, so the ball circles
    // and carries the effect parented to it.
    pivot->AddComponent<ShowcaseSpin>()->degreesPerSecond = {0, 0, orbitSpeed};
    engine::GameObject* ball = Child(pivot->transform, "Ball", {orbitRadius, 0, 0});
    if (carrier) AddRenderer(ball, carrier, carrierMaterial);
    if (engine::GameObject* effect = Clone(effects[i], ball->transform, {0, 0, 0})) {
      if (auto* system = effect->GetComponent<engine::ParticleSystem>()) system->Play(true);
      // Counts the effects that were really cloned, with or without a particle system on their
      // root.
      ++effectCount;
    }
  }
}

void ShowcaseGallery::Burst() {
  for (size_t i = 0; i < visuals.size() && i < bursts.size(); ++i) {
    engine::GameObject* visual = visuals[i].Get();
    if (!visual) continue;
    const glm::vec3 at = visual->transform->LocalPosition() + glm::vec3(0, 0.2f, 0);
    // The burst hangs on the ball's cell and not on the ball, because the ball is deactivated just
    // below and would take its children with it.
    if (engine::GameObject* burst = Clone(bursts[i], visual->transform->Parent(), at)) {
      if (auto* system = burst->GetComponent<engine::ParticleSystem>()) system->Play(true);
      engine::Destroy(burst, 2);
    }
    visual->SetActive(false);
  }
}

void ShowcaseGallery::Update() {
  clock += engine::Time::DeltaTime();
  if (burstPeriod > 0 && clock >= nextBurst) {
    // Advancing by the period, not from the clock, keeps late frames from shifting the rhythm.
    // With nextBurst 3, burstPeriod 3 and burstHidden 1, a frame at 3.02 sets nextBurst to 6 and
    // showAt to 4.02. Keep burstHidden below burstPeriod, or a new burst can push showAt on before
    // it is reached.
    nextBurst += burstPeriod;
    showAt = clock + burstHidden;
    Burst();
  }
  if (showAt >= 0 && clock >= showAt) {
    // A negative showAt means no balls are waiting to return, so the loop runs once per burst.
    showAt = -1;
    for (const auto& visual : visuals)
      if (engine::GameObject* v = visual.Get()) v->SetActive(true);
  }
}

}  // namespace Brimel
