// CanvasGroup: fades and gates a whole UI subtree: its alpha multiplies every graphic below it,
// interactable false disables the selectables below it, and blocksRaycasts false lets the pointer
// through to what lies underneath. Nested groups combine unless one ignores its parents.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
  ENGINE_OBJECT(CanvasGroup, Component)

 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined value of the enabled groups on `t` and its parents.
  static float GroupAlpha(const Transform* t);
  static bool GroupsAllowInteraction(const Transform* t);
  static bool GroupsBlockRaycasts(const Transform* t);
};

}  // namespace engine
