/*
 * Adds one to the attempt's gem total, then has the factory create the gem at this transform.
 */
#include "gameplay/SpawnGem.h"

#include "config/KelFactory.h"
#include "gameplay/PlayModel.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(SpawnGem, "SpawnGem") {}

void SpawnGem::Start() {
  PlayModel::stats.totalGems += 1;
  (void)KelFactory::Rewards::CreateGems(transform);
}

}  // namespace Kel
