#include "gameplay/HeroDecal.h"

#include "gameplay/Obstacle.h"
#include "gameplay/PlayGround.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(HeroDecal, "HeroDecal") {
  type.Field("toInstantiate", &HeroDecal::toInstantiate)
      .Field("lifeTime", &HeroDecal::lifeTime)
      .Message("Instantiate", &HeroDecal::Instantiate);
}

void HeroDecal::Instantiate() {
  if (!toInstantiate || !toInstantiate->Root()) return;
  auto& obstacles = PlayGround::Instance()->Obstacles();
  if (obstacles.empty()) return;
  if (Obstacle* top = obstacles.front().Get())
    top->AddDecal(toInstantiate->Root(), transform->Position(), lifeTime);
}

}  // namespace Kel
