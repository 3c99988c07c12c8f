#include "gameplay/Effector.h"

#include "platform/audio/AudioClip.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Effector, "Effector") {
  type.Field("trigType", &Effector::trigType)
      .Field("vibration", &Effector::vibration)
      .Field("particle", &Effector::particle)
      .Field("sound", &Effector::sound);
}

}  // namespace Kel
