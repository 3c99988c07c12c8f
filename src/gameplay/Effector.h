// Effector: a one-shot effect on a level asset (particles, a sound, a vibration) that fires when the
// hero touches it, always, only out of full combo or only in it.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

namespace Kel {

class Effector : public engine::Component {
  ENGINE_OBJECT(Effector, engine::Component)

 public:
  enum class TrigType { Both = 0, Normal = 1, Combo = 2 };
  enum class VibrType { None = 0, Low = 1, Normal = 2, High = 3 };

  TrigType trigType = TrigType::Both;
  VibrType vibration = VibrType::None;
  engine::Handle<engine::ParticleSystem> particle;  // may be absent
  std::shared_ptr<engine::AudioClip> sound;         // may be absent
};

}  // namespace Kel
