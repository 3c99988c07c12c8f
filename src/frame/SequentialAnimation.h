// SequentialAnimation: plays a list of clips one after the other, round and round, cross-fading into
// each; the first entry is the clip the player starts by itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Brimel {

class SequentialAnimation : public engine::Component {
  ENGINE_OBJECT(SequentialAnimation, engine::Component)

 public:
  struct AnimationData {
    ENGINE_RECORD(AnimationData)

   public:
    std::string name;
  };

  engine::Handle<engine::Animation> target;
  std::vector<AnimationData> animations;
  int32_t currIndex = 0;  // the entry played last
  std::shared_ptr<engine::AnimationState> currState;

  std::shared_ptr<engine::AnimationState> Play(const AnimationData& anim);

  void Update() override;
};

}  // namespace Brimel
