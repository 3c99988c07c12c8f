/*
 * Shows what the level pays when the hero reaches the chest. Start reads PlayModel::result once,
 * creates the matching display and keeps it hidden, and remembers the sound that goes with it.
 * Trigger and collision contacts both lead to Perform, which reveals the display, opens the chest
 * and starts the delayed sound, so Start has to run before the first contact.
 */
#include "gameplay/SpawnReward.h"

#include "frame/SimpleAnimation.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/Fields.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(SpawnReward, "SpawnReward") {
  type.Field("chest", &SpawnReward::chest).Field("landingHeight", &SpawnReward::landingHeight);
}

namespace {

// Parameters by value: they live in the routine's frame.
engine::Routine PlayLater(std::shared_ptr<engine::AudioClip> clip, float delay) {
  co_await engine::Wait::Realtime(delay);
  Brimel::AudioManager::PlaySound(clip, 1);
}

bool IsHero(const engine::Collider* other) {
  return other && other->gameObject->layer == PhysicsLayer::Hero;
}

}  // namespace

void SpawnReward::Start() {
  const KelFactory::SoundEffects& sounds = KelFactory::Sounds();
  engine::Transform* display = nullptr;
  // A key takes precedence: a result with 1 key and 50 gems shows the key alone.
  if (PlayModel::result.keys > 0) {
    display = KelFactory::Rewards::CreateKey(transform);
    endSound = sounds.levelEndKey;
  } else if (PlayModel::result.gems > 0) {
    display = KelFactory::Rewards::CreateGemPack(transform);
    endSound = sounds.levelEndGem;
  } else {
    display = KelFactory::Rewards::CreateEmpty(transform);
    endSound = sounds.levelEndEmpty;
  }
  reward = display;
  // The end sound is already chosen here, so the chest still opens and sounds without a display.
  if (!display) return;
  display->gameObject->SetActive(false);
  if (Brimel::SimpleAnimation* model = chest.Get()) display->SetPosition(model->transform->Position());
}

void SpawnReward::OnTriggerEnter(engine::Collider* other) {
  if (IsHero(other)) Perform();
}

void SpawnReward::OnCollisionEnter(const engine::Collision& collision) {
  if (IsHero(collision.collider)) Perform();
}

void SpawnReward::Perform() {
  // The hero can touch the chest repeatedly, and through either callback; only the first contact
  // counts.
  if (performed) return;
  performed = true;
  if (engine::Transform* display = reward.Get()) display->gameObject->SetActive(true);
  if (Brimel::SimpleAnimation* model = chest.Get()) model->PlayById(0);
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().levelEndChestOpen, 1);
  StartRoutine(PlayLater(endSound.audioClip, endSound.delay));
}

}  // namespace Kel
