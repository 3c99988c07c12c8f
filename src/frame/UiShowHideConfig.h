// UiShowHideConfig: the named show/hide motions that screens share ("Configs/UiShowHideConfig"); an
// element refers to one by its id and takes its curve, direction, scale and alpha.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "frame/StaticConfig.h"
#include "platform/assets/AnimationCurve.h"

namespace Brimel {

class UiShowHideConfig : public StaticConfig<UiShowHideConfig> {
  ENGINE_ASSET(UiShowHideConfig, StaticConfig<UiShowHideConfig>)

 public:
  struct State {
    ENGINE_RECORD(State)

   public:
    std::string name;  // a label for people; never looked up
    float delay = 0;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    glm::vec3 direction{0, 0, 0};
    glm::vec3 scale{1, 1, 1};
    float alpha = 0;
    int id = 0;  // positive and unique within the asset
  };

  std::vector<State> configs;

  // The state with this id, or defaultState (ids of 0 or less never touch the asset).
  [[nodiscard]] static const State* GetStateById(int id, const State* defaultState);
  // Gives every state without a positive id the next free one, in order (run by the asset tools).
  void AssignIds();
};

}  // namespace Brimel
