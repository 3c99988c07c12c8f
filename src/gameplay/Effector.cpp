/*
 * Fires particles, a sound and a vibration when something on the hero's layer touches the object.
 * Trigger and collision callbacks both lead to Perform, which checks the combo state, plays
 * whatever is set and then removes the component.
 */
#include "gameplay/Effector.h"

#include "frame/Vibration.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"
#include "progress/Settings.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Effector, "Effector") {
  type.Field("trigType", &Effector::trigType)
      .Field("vibration", &Effector::vibration)
      .Field("particle", &Effector::particle)
      .Field("sound", &Effector::sound);
}

void Effector::OnTriggerEnter(engine::Collider* other) {
  if (other && other->gameObject->layer == PhysicsLayer::Hero) Perform();
}

void Effector::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider && collision.collider->gameObject->layer == PhysicsLayer::Hero) Perform();
}

int64_t Effector::VibrationLength(VibrType kind) {
  switch (kind) {
    case VibrType::High:
      return 200;
    case VibrType::Normal:
      return 100;
    case VibrType::Low:
      return 50;
    default:
      return 25;
  }
}

void Effector::Perform() {
  const bool combo = PlayModel::stats.isImortal;
  // Returning before the Destroy at the end is what keeps the effect armed: a Combo effect touched
  // outside a combo can still fire on a later touch.
  if ((trigType == TrigType::Combo && !combo) || (trigType == TrigType::Normal && combo)) return;
  if (engine::ParticleSystem* effect = particle.Get()) {
    // Moved under the playground with its world pose kept, so the particles do not vanish if the
    // touched piece is destroyed.
    effect->transform->SetParent(PlayGround::Instance()->transform, true);
    // Only an effect that does not loop gets a timed removal, after one duration; a looping one
    // stays under the playground.
    if (!effect->main.loop) engine::Destroy(effect->gameObject, effect->main.duration);
    effect->Play(true);
  }
  if (sound) Brimel::AudioManager::PlaySound(sound, 1);
  if (Settings::Vibration()) Brimel::Vibration::Vibrate(VibrationLength(vibration));
  // Removes this component alone, not the object it sits on.
  engine::Destroy(this);
}

}  // namespace Kel
