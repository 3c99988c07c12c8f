// ShowcaseLevel: shows one level's stack as the game builds it, for judging the content by eye. On the
// object of a playground it colours the shared level materials and the sky from the level's colour set,
// builds the level (the one --level names, else `level`) under a turning "ObstaclesParent", sizes the
// pole, and with `descend` moves `viewer` down the stack that many rings a second.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Brimel {

class ShowcaseLevel final : public engine::Component {
  ENGINE_OBJECT(ShowcaseLevel, engine::Component)

 public:
  int level = 0;
  float turnSpeed = 45;  // degrees per second
  float descend = 0;     // rings per second
  engine::Handle<engine::Transform> viewer;

  void Start() override;
  void Update() override;
};

}  // namespace Brimel
