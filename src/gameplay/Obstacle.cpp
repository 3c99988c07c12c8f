#include "gameplay/Obstacle.h"

#include "gameplay/Part.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Obstacle, "Obstacle") {}

void Obstacle::Awake() {
  std::vector<Part*> found;
  gameObject->GetComponentsInChildren(found, true);
  parts.assign(found.begin(), found.end());
  defaultScale = transform->LocalScale();
}

void Obstacle::EnableGem() {
  for (const engine::Handle<Part>& part : parts)
    if (Part* p = part.Get()) p->EnableGem();
}

}  // namespace Kel
