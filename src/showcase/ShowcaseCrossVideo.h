// ShowcaseCrossVideo: runs the cross-promotion spot of the "CrossVideo" scene as the game would around
// it: asks the configuration server of the run (--config-url) for the remote configuration, gives it
// up to `wait` seconds of real time, then shows the spot, which plays the configuration's cached
// videos while the video cache downloads the rest.
#pragma once

#include "frame/Base.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Brimel {

class ShowcaseCrossVideo final : public Base {
  ENGINE_OBJECT(ShowcaseCrossVideo, Base)

 public:
  engine::Handle<engine::GameObject> spot;
  float wait = 2;
  void Start() override;

 private:
  engine::Routine ShowWhenConfigured();
};

}  // namespace Brimel
