// Base: the common component base of the framework: its rect transforms, whether it is shown (its
// object active), destroying itself after a delay and calling back after a delay of game time.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"

namespace Brimel {

class Base : public engine::Component {
  ENGINE_OBJECT(Base, engine::Component)

 public:
  // This component's transform (or its parent) as a rect transform; nullptr for plain transforms.
  engine::RectTransform* rectTransform() const;
  engine::RectTransform* parentRectTransform() const;

  // Whether the object is active by itself; showing activates it, hiding deactivates it.
  virtual bool Visible() const;
  virtual void SetVisible(bool value);

  // Destroys this component's object (or only this component) after `delay` seconds of game time.
  void DestroyGameObject(float delay = 0);
  void DestroyScript(float delay = 0);
  // Calls `callback` after `seconds` of game time, on a routine of this component (it dies with it);
  // 0.001 s or less calls it at once, before DelayCall returns.
  void DelayCall(float seconds, std::function<void()> callback);
};

}  // namespace Brimel
