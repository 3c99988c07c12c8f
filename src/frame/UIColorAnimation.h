// UIColorAnimation: runs a colour gradient over a UI graphic, back and forth, round and round, or once,
// setting the whole colour, the colour only or the alpha only.
#pragma once

#include "platform/assets/Gradient.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/reflect/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace Brimel {

class UIColorAnimation : public engine::Component {
  ENGINE_OBJECT(UIColorAnimation, engine::Component)

 public:
  enum class CopyMode { All = 0, RGB = 1, A = 2 };
  ENGINE_NESTED_ENUM_NAMES(CopyMode, All, RGB, A)
  enum class WrapMode { PingPong = 0, Loop = 1, Once = 2 };
  ENGINE_NESTED_ENUM_NAMES(WrapMode, PingPong, Loop, Once)

  // The graphic to colour; the one on this object when not set.
  engine::Handle<engine::Graphic> graphic;
  engine::Gradient gradient;
  CopyMode copyMode = CopyMode::All;
  WrapMode wrapMode = WrapMode::PingPong;
  float speed = 1;   // time units per second
  float length = 1;  // one pass; the gradient is sampled at time / length
  bool randomTime = true;
  float time = 0;
  float timeAdvance = 1;  // the ping-pong direction

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace Brimel
