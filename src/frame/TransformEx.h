// TransformEx: operations on transforms and rect transforms: copying a pose, destroying at once, removing
// and switching children, and reading and setting a rect's anchored position, size and edges. Those that
// take a rect transform do nothing (and return nullptr) for a plain transform.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"

namespace Brimel {

class TransformEx {
 public:
  // Local scale, rotation and position from `source`; between rect transforms also the anchors, the size
  // and the anchored position (with z).
  static engine::Transform* CopyValuesFrom(engine::Transform* self, const engine::Transform* source);
  // Detaches, deactivates and destroys the object: it leaves its parent's children at once and is freed
  // at the end of the frame.
  static void DestroyNow(engine::Transform* self);
  // Destroys `count` children from `startIndex` (all of them from there when count is negative), never
  // more than there are.
  static engine::Transform* RemoveChildren(engine::Transform* self, int startIndex = 0, int count = -1);
  // Sets every child active or inactive, touching only those whose own flag differs.
  static engine::Transform* SetChilderenActive(engine::Transform* self, bool active);

  static engine::RectTransform* AsRectTransform(engine::Transform* self);
  static glm::vec3 GetAnchordPosition(const engine::RectTransform* self);
  static engine::RectTransform* SetAnchordPosition(engine::Transform* self, const glm::vec3& position);
  static engine::RectTransform* SetAnchordPositionY(engine::Transform* self, float y);
  static engine::RectTransform* SetAnchordWidth(engine::Transform* self, float width);
  static engine::RectTransform* SetAnchordHeight(engine::Transform* self, float height);
  // Insets from the anchors: left and bottom are the lower offset, right and top the negated upper
  // offset. Other edge values read 0 and change nothing.
  static float GetEdge(const engine::RectTransform* self, engine::RectEdge edge);
  static engine::RectTransform* SetEdge(engine::RectTransform* self, engine::RectEdge edge, float value);

  // The T of the child at `index`, else the first T among that child's active descendants; nullptr when
  // there is no such child or component.
  template <class T>
  [[nodiscard]] static T* GetChild(const engine::Transform* self, int index) {
    if (!self || index < 0 || index >= self->ChildCount()) return nullptr;
    engine::GameObject* child = self->GetChild(index)->gameObject;
    if (T* own = child->GetComponent<T>()) return own;
    return child->GetComponentInChildren<T>(false);
  }
};

}  // namespace Brimel
