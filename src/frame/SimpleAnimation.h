// SimpleAnimation: plays the clips of an animation player by id, or one drawn at random (by weight)
// from a group, with a rule for whether a random request may cut the clip that is running.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/reflect/EnumNames.h"

namespace Brimel {

class SimpleAnimation : public engine::Component {
  ENGINE_OBJECT(SimpleAnimation, engine::Component)

 public:
  struct AnimationData {
    ENGINE_RECORD(AnimationData)

   public:
    std::string name;  // the clip's name on the player
    int32_t id = 0;
    int32_t group = 0;
    int32_t chance = 1;  // the weight in its group
  };

  enum class Mode {
    StopPrevious = 0,  // a random request may replace the running clip
    DiscardNext = 1,   // a random request is ignored while the running clip has time left
  };
  ENGINE_NESTED_ENUM_NAMES(Mode, StopPrevious, DiscardNext)

  SimpleAnimation() { groups.reserve(32); }

  engine::Handle<engine::Animation> target;
  std::vector<AnimationData> animations;
  // The weighted pool of the current random group: each record `chance` times.
  std::vector<AnimationData> groups;
  std::shared_ptr<engine::AnimationState> lastState;
  int32_t lastId = -1;
  int32_t lastGroup = -1;
  // Seconds left of the clip started last; counts down every frame and may go below 0.
  float animLength = -1;

  std::shared_ptr<engine::AnimationState> Play(const AnimationData& anim);
  // The state of the clip with this id; with justOnce, the clip started last is not restarted.
  // nullptr when no record has this id.
  std::shared_ptr<engine::AnimationState> PlayById(int id, bool justOnce = false);
  std::shared_ptr<engine::AnimationState> PlayRandom(int group, Mode mode = Mode::StopPrevious);
  void Stop();

  void Update() override;
};

}  // namespace Brimel
