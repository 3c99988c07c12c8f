/*
 * Turns a shop item into a preview: MakePreview clones the template, SetupForPreview strips what
 * would move or collide and sets the scale, and FitInside shrinks the result to its stage. Fitting
 * comes last because it measures the meshes in world units, with the parent's scale and the
 * requested one already applied. The size is taken as a sphere about the preview's origin, so a
 * spinning model needs no second measurement.
 */
#include "gameplay/Purchasable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "frame/GameObjectEx.h"
#include "frame/SimpleAnimation.h"
#include "gameplay/AutoRotate.h"
#include "platform/anim/Animation.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Fields.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Purchasable, "Purchasable") {
  type.Field("type", &Purchasable::type)
      .Field("gemPrice", &Purchasable::gemPrice)
      .Field("minLevelRequired", &Purchasable::minLevelRequired);
}

namespace {

// Collects first and destroys afterwards, so the hierarchy is not changed while it is being
// searched.
template <class T>
void DestroyAllBelow(engine::GameObject* root) {
  std::vector<T*> found;
  root->GetComponentsInChildren(found);
  for (T* component : found) engine::DestroyImmediate(component);
}

// The largest factor by which `world` stretches a length.
float MaxScale(const glm::mat4& world) {
  return std::max(
      {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
}

// The radius, in world units, of a sphere about `root`'s origin that holds every mesh drawn below it:
// the same whichever way the preview turns. 0 when nothing below draws a mesh.
float MeshRadius(const engine::GameObject& root) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers);
  const glm::vec3 origin = root.transform->Position();
  float radius = 0;
  for (const engine::MeshRenderer* renderer : renderers) {
    const engine::Mesh* mesh = renderer->GetMesh();
    // Disabled renderers and empty meshes take no room, so they must not make the preview smaller.
    if (!renderer->IsEnabled() || !mesh || mesh->positions.empty()) continue;
    const glm::mat4& world = renderer->transform->LocalToWorldMatrix();
    const glm::vec3 centre(world * glm::vec4(mesh->BoundsCenter(), 1));
    // The farthest point of a mesh is at most its centre's distance plus its scaled radius: a
    // centre 3 away with radius 1 at scale 2 needs 3 + 1 * 2 = 5.
    radius = std::max(radius, glm::length(centre - origin) + mesh->BoundingRadius() * MaxScale(world));
  }
  return radius;
}

// The radius, in world units, of the circle inscribed in `rect`.
float InscribedRadius(const engine::RectTransform& rect) {
  glm::vec3 corners[4];
  rect.GetWorldCorners(corners);
  // Both differences start at corner 0, so they are the two sides meeting there; a 400 by 300 rect
  // gives 150.
  return 0.5f * std::min(glm::length(corners[3] - corners[0]), glm::length(corners[1] - corners[0]));
}

}  // namespace

engine::GameObject* Purchasable::MakePreview(const engine::GameObject* item, engine::Transform* parent,
                                             bool rotate, float scale, const engine::RectTransform* stage) {
  const auto* purchasable = item ? item->GetComponent<Purchasable>() : nullptr;
  Purchasable* clone = Brimel::GameObjectEx::Clone(purchasable, parent, false, true);
  if (!clone) return nullptr;
  // Heroes and boosts take their own component off as they become previews: keep the object.
  engine::GameObject* preview = clone->gameObject;
  clone->SetupForPreview(rotate, scale);
  preview->transform->SetLocalPosition({0, 0, 0});
  // The cast relies on the IsRect check. With neither a stage nor a rect parent, the preview keeps
  // the scale it was given.
  if (!stage && parent && parent->IsRect()) stage = static_cast<const engine::RectTransform*>(parent);
  if (stage) FitInside(*preview, *stage);
  return preview;
}

void Purchasable::FitInside(engine::GameObject& preview, const engine::RectTransform& stage) {
  const float model = MeshRadius(preview);
  const float room = kStageFill * InscribedRadius(stage);
  // Besides a model that already fits, this leaves out a zero size, which would divide by zero,
  // and a stage without area, which would scale the preview to nothing.
  if (model <= room || model <= 0 || room <= 0) return;
  // Multiplies the present scale instead of replacing it: an inscribed radius of 100 leaves room
  // for 90, so a model of radius 120 is scaled by 0.75.
  preview.transform->SetLocalScale(preview.transform->LocalScale() * (room / model));
}

void Purchasable::SetupForPreview(bool rotate, float scale) {
  std::vector<engine::Transform*> below;
  gameObject->GetComponentsInChildren(below);
  for (engine::Transform* t : below) t->SetLocalPosition({0, 0, 0});
  engine::GameObject* root = gameObject;
  DestroyAllBelow<engine::Collider>(root);
  DestroyAllBelow<AutoRotate>(root);
  DestroyAllBelow<Brimel::SimpleAnimation>(root);
  DestroyAllBelow<engine::Animation>(root);
  DestroyAllBelow<engine::TrailRenderer>(root);
  // Must follow the removal of the item's own AutoRotate components, or the new one would go with
  // them. The random vector is at most 1 long, so each preview turns about its own axis at up to
  // 55 degrees per second.
  if (rotate)
    root->AddComponent<AutoRotate>()->rotation = engine::Random::InsideUnitSphere() * previewRotationSpeed;
  root->transform->SetLocalScale({scale, scale, scale});
}

}  // namespace Kel
