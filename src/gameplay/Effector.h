// Effector: a one-shot effect on a level asset (particles, a sound, a vibration) that fires when the
// hero touches it, always, only out of full combo or only in it. It stays armed while the combo state
// does not match, and is gone once it has fired.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/reflect/EnumNames.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

namespace Kel {

class Effector : public engine::Component {
  ENGINE_OBJECT(Effector, engine::Component)

 public:
  enum class TrigType { Both = 0, Normal = 1, Combo = 2 };
  ENGINE_NESTED_ENUM_NAMES(TrigType, Both, Normal, Combo)
  enum class VibrType { None = 0, Low = 1, Normal = 2, High = 3 };
  ENGINE_NESTED_ENUM_NAMES(VibrType, None, Low, Normal, High)

  TrigType trigType = TrigType::Both;
  VibrType vibration = VibrType::None;
  engine::Handle<engine::ParticleSystem> particle;  // may be absent
  std::shared_ptr<engine::AudioClip> sound;         // may be absent

  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Perform();

  // Milliseconds of vibration for each kind; None still gives a short tick.
  static int64_t VibrationLength(VibrType kind);
};

}  // namespace Kel
