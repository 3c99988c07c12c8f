#include "gameplay/Purchasable.h"

#include <vector>

#include "devtools/SimpleAnimation.h"
#include "gameplay/AutoRotate.h"
#include "platform/anim/Animation.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Fields.h"
#include "platform/render/TrailRenderer.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Purchasable, "Purchasable") {
  type.Field("type", &Purchasable::type)
      .Field("gemPrice", &Purchasable::gemPrice)
      .Field("minLevelRequired", &Purchasable::minLevelRequired);
}

namespace {

template <class T>
void DestroyAllBelow(engine::GameObject* root) {
  std::vector<T*> found;
  root->GetComponentsInChildren(found);
  for (T* component : found) engine::DestroyImmediate(component);
}

}  // namespace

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
  if (rotate)
    root->AddComponent<AutoRotate>()->rotation = engine::Random::InsideUnitSphere() * previewRotationSpeed;
  root->transform->SetLocalScale({scale, scale, scale});
}

}  // namespace Kel
