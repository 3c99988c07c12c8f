#include "gameplay/Part.h"

#include "config/KelFactory.h"
#include "gameplay/Gem.h"
#include "gameplay/PlayModel.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Part, "Part") {
  type.Field("gemSpawnPos", &Part::gemSpawnPos).Field("type", &Part::type).Field("hasGem", &Part::hasGem);
}

void Part::EnableGem() {
  engine::Transform* spot = gemSpawnPos.Get();
  if (!spot || !hasGem || type != PartType::Breakable) return;
  engine::GameObject* created = KelFactory::Rewards::CreateGems(spot);
  gem = created ? created->GetComponent<Gem>() : nullptr;
  PlayModel::stats.totalGems += 1;
}

}  // namespace Kel
