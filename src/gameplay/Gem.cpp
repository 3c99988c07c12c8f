#include "gameplay/Gem.h"

#include "config/KelFactory.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Gem, "Gem") {}

void Gem::Start() {
  PlayModel::stats.totalGems += 1;
  // Its local scale becomes its world scale: off the parent, the designed scale back, then under the
  // parent again where it now is.
  engine::Transform* parent = transform->Parent();
  const glm::vec3 scale = transform->LocalScale();
  transform->SetParent(nullptr, true);
  transform->SetLocalScale(scale);
  transform->SetParent(parent, true);
}

void Gem::Grabbed() {
  PlayModel::stats.grabGems += 1;
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().getGems, 1);
  // Collected: it does not fly off with the debris of its piece as a missed one does.
  gameObject->SetActive(false);
}

}  // namespace Kel
